#pragma once
// The dialog's choices, kept for the user under
// HKEY_CURRENT_USER\Software\Facetraglass\Screensaver, where savers keep theirs.
#include "saver_choices.hpp"

namespace saver {

SaverChoices load_choices();

// False when the registry would not take them.
bool save_choices(const SaverChoices& c);

}  // namespace saver
