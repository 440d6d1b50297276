// The settings dialog's resource numbers, shared by saver.rc and its code.
#define IDD_SAVER_SETTINGS 100
#define IDC_SPEED 101
#define IDC_BACKGROUND 102
#define IDC_ADAPTER 103
