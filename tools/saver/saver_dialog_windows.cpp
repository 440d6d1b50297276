/*
 * Runs the modal settings dialog: the stored choices fill its controls when it opens, and OK reads
 * the controls back and saves them. The result passed to EndDialog comes back from
 * DialogBoxParamW, and run_settings_dialog turns it into the exit status. List positions stand for
 * values in both directions, so filling and reading must agree on the order.
 */
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "saver_choices.hpp"
#include "saver_dialog.hpp"
#include "saver_resources.h"
#include "saver_store.hpp"

namespace saver {

namespace {

// Widens char by char, which is right only for ASCII text.
void add_item(HWND box, const std::string& text) {
    const std::wstring w(text.begin(), text.end());
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        const SaverChoices c = load_choices();
        const HWND speed = GetDlgItem(dialog, IDC_SPEED);
        // Added in ascending order, so that an item's index equals its digit; the selection and
        // the OK branch both count on it.
        for (char d = '0'; d <= '9'; ++d)
            add_item(speed, std::string(1, d) + (d == '0' ? " (slowest)" : d == '9' ? " (fastest)" : ""));
        SendMessageW(speed, CB_SETCURSEL, c.speed - '0', 0);
        const HWND adapter = GetDlgItem(dialog, IDC_ADAPTER);
        // A stored adapter that matches no entry would select the first, "vga".
        int chosen = 0;
        for (int i = 0; i < static_cast<int>(std::size(offered_adapters)); ++i) {
            add_item(adapter, offered_adapters[i]);
            if (c.adapter == offered_adapters[i]) chosen = i;
        }
        SendMessageW(adapter, CB_SETCURSEL, chosen, 0);
        CheckDlgButton(dialog, IDC_BACKGROUND, c.random_background ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK: {
            SaverChoices c;
            const LRESULT speed = SendDlgItemMessageW(dialog, IDC_SPEED, CB_GETCURSEL, 0, 0);
            // With nothing selected the index is CB_ERR, which is negative, and the default stays.
            if (speed >= 0 && speed <= 9) c.speed = static_cast<char>('0' + speed);
            const LRESULT adapter = SendDlgItemMessageW(dialog, IDC_ADAPTER, CB_GETCURSEL, 0, 0);
            if (adapter >= 0 && adapter < static_cast<LRESULT>(std::size(offered_adapters)))
                c.adapter = offered_adapters[adapter];
            c.random_background = IsDlgButtonChecked(dialog, IDC_BACKGROUND) == BST_CHECKED;
            // 1 means that saving failed; Cancel ends with 0 and saves nothing.
            EndDialog(dialog, save_choices(c) ? 0 : 1);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}

}  // namespace

int run_settings_dialog(unsigned long owner) {
    const HWND parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
    // An owner of 0, or a window that is gone, gives a dialog without an owner.
    const INT_PTR r = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAVER_SETTINGS),
                                      IsWindow(parent) ? parent : nullptr, dialog_proc, 0);
    // Only a failed save gets the message. DialogBoxParamW's own failure, -1, falls through to
    // status 1.
    if (r == 1) {
        MessageBoxW(parent, L"The settings could not be saved in the registry.", L"Facetraglass", MB_OK | MB_ICONERROR);
        return 1;
    }
    return r == 0 ? 0 : 1;
}

}  // namespace saver
