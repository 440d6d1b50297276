/*
 * Claims a capture's number by making an empty file under the first free name, and deletes that
 * file again unless keep() is called. create() leaves the folder open on success, so that a later
 * removal acts in the same folder. An empty name_ means there is nothing to delete.
 */
#include "output/capture_file.hpp"

#include <cerrno>
#include <cstring>

#include "output/screenshot_name.hpp"

namespace output {

CaptureFile::~CaptureFile() { remove(); }

bool CaptureFile::create(const std::string& folder, std::string_view extension, std::string& error) {
    remove();
    const std::string opened = folder.empty() ? std::string(".") : folder;
    const std::string shown_folder = folder.empty() ? std::string() : shown_as_folder(folder);
    // Names are looked up, made and removed in the folder as opened once, whatever
    // its path comes to lead to meanwhile.
    int dir = -1;
    if (const int err = open_folder(opened, dir)) {
        error = opened + ": " + std::strerror(err);
        return false;
    }
    const auto exists = [dir](const std::string& name) { return taken(dir, name); };
    // EEXIST means another file got the name after the lookup: if 3 looked free but was just
    // taken, the search resumes at 4. A result of 0 ends it.
    for (int n = next_free_capture_number(1, exists); n != 0; n = next_free_capture_number(n + 1, exists)) {
        const std::string name = capture_name(n, extension);
        const int err = create_empty(dir, name);
        if (!err) {
            folder_ = dir;
            name_ = name;
            path_ = shown_folder + name;
            return true;
        }
        if (err != EEXIST) {
            error = shown_folder + name + ": " + std::strerror(err);
            close_folder(dir);
            return false;
        }
    }
    close_folder(dir);
    error = "no free capture name left in " + opened;
    return false;
}

void CaptureFile::keep() {
    // Without a name the destructor's remove() deletes nothing; path_ stays for callers to read.
    name_.clear();
    close_folder(folder_);
    folder_ = -1;
}

void CaptureFile::remove() {
    if (!name_.empty()) remove_file(folder_, name_);
    close_folder(folder_);
    folder_ = -1;
    name_.clear();
    path_.clear();
}

}  // namespace output
