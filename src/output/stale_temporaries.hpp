#pragma once

namespace output {

// Removes from the folder open as `folder` what runs killed outright left there: files
// named as this program's temporary files, regular, this user's, whose process is
// gone and which no process holds locked (a living writer holds a lock on its own).
// Anything else stays, and a folder that cannot be read is left as it is.
void remove_stale_temporaries(int folder);

}  // namespace output
