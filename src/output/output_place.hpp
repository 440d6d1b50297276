#pragma once
#include <string>

namespace output {

// Where an output's bytes land, found as writing there would find it: the folders
// resolved and every symbolic link followed, also one that leads nowhere yet.
struct OutputPlace {
    enum class Kind {
        create,      // nothing there yet: a new file `name` in `folder`
        replace,     // a regular file, replaced whole by a finished file renamed onto it
        in_place,    // a regular file no new file can be renamed onto: rewritten in place
        direct,      // a device, a pipe, a folder, a file of /proc: opened and written as it is
        descriptor,  // /proc/self/fd/N, where /dev/stdout leads: this process's descriptor N
    };
    Kind kind = Kind::create;
    std::string landing;       // the absolute path written (for direct, the path opened)
    std::string folder, name;  // `landing` split, for create, replace and in_place
    unsigned mode = 0;         // replace and in_place: the file's own permissions (Windows: attributes)
    int descriptor = -1;       // descriptor: N
};

// 0, or the errno that writing to `path` would fail with.
int find_output_place(const std::string& path, OutputPlace& place);

// Whether two paths name one file, also through "./", "..", symbolic and hard links,
// and links to a file not made yet: where each output's bytes will land.
bool land_on_one_file(const std::string& a, const std::string& b);

// Whether two landings are one name, as the OS compares file names.
bool same_landing(const std::string& a, const std::string& b);

}  // namespace output
