#include "output/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <random>

#include "output/stale_temporaries.hpp"
#include "output/temporary_file_name.hpp"

namespace output {

namespace {

// Tries at a temporary name no file has, each with new letters.
constexpr int temporary_name_tries = 100;

std::string random_letters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out(6, ' ');
    for (char& c : out) c = letters[pick(random)];
    return out;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    using Kind = OutputPlace::Kind;
    discard();
    shown_ = shown(path);
    errno_ = 0;
    OutputPlace place;
    if (const int err = find_output_place(path, place)) {
        error = shown_ + ": " + std::strerror(err);
        return false;
    }
    kind_ = place.kind;
    const auto failed_with = [&](int err) {
        discard();
        error = shown_ + ": " + std::strerror(err);
        return false;
    };
    if (kind_ == Kind::create || kind_ == Kind::replace || kind_ == Kind::in_place) {
        // Every later step names the file within the folder as found now, whatever
        // its path comes to lead to meanwhile.
        if (const int err = open_folder(place.folder, folder_)) return failed_with(err);
        name_ = place.name;
    }
    if (kind_ == Kind::create || kind_ == Kind::replace) {
        remove_stale_temporaries(folder_);
        if (!make_temporary(error)) return false;
        // A new output gets the usual mode, a replaced one keeps its own.
        mode_ = kind_ == Kind::create ? new_file_mode() : place.mode;
    } else if (const int err = open_where_it_stands(place)) {
        return failed_with(err);
    }
    if (const int err = open_stream()) return failed_with(err);
    return true;
}

// A hidden name in the same folder: the rename never crosses file systems, and a
// folder listing does not show it as the finished file.
bool AtomicFile::make_temporary(std::string& error) {
    int err = EEXIST;
    for (int i = 0; i < temporary_name_tries && err == EEXIST; ++i) {
        const std::string name = temporary_file_name(name_, process_id(), random_letters());
        err = create_temporary(folder_, name, fd_, slot_);
        if (!err) {
            temp_name_ = name;
            return true;
        }
    }
    discard();
    error = shown_ + ": " + std::strerror(err);
    return false;
}

bool AtomicFile::fail(int err) {
    if (errno_ == 0) errno_ = err ? err : EIO;
    return false;
}

// A stream's failure leaves its errno where the C library sets one; the file's own
// failure is already counted (the first one sticks).
bool AtomicFile::write(const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    errno = 0;
    if (n && std::fwrite(data, 1, n, stream_) != n) return fail(errno);
    return !errno_;
}

bool AtomicFile::rewrite(std::uint64_t at, const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    errno = 0;
    if (std::fflush(stream_) != 0 || errno_) return fail(errno);
    fail_on(write_at(start_ + static_cast<std::int64_t>(at), data, n));
    return !errno_;
}

std::string AtomicFile::error() const { return errno_ ? shown_ + ": " + std::strerror(errno_) : std::string(); }

bool AtomicFile::commit(std::string& error) {
    if (!stream_) {
        error = shown_ + ": not open";
        return false;
    }
    errno = 0;
    if (!errno_ && std::fflush(stream_) != 0) fail(errno);
    if (!errno_ && std::ferror(stream_)) fail(EIO);
    if (!temp_name_.empty()) {
        if (!errno_) fail_on(flush_to_disk(fd_));
        carry_over(fd_, mode_);
        close_file();
        if (!errno_) fail_on(replace_file(folder_, temp_name_, name_, kind_ == OutputPlace::Kind::replace));
        if (errno_) remove_file(folder_, temp_name_);
        forget_temporary(slot_);  // after the rename or removal: a handler meanwhile finds no file
        slot_ = -1;
        temp_name_.clear();
    } else {
        if (!errno_ && staged_ >= 0) fail_on(rewrite_in_place());
        close_file();
    }
    close_folder(folder_);
    folder_ = -1;
    if (errno_) {
        error = this->error();
        return false;
    }
    return true;
}

void AtomicFile::discard() {
    // What the stream still holds goes nowhere: not into a pipe or device either.
    const int kept = errno_;
    errno_ = ECANCELED;
    if (stream_) drop_buffered();
    close_file();
    errno_ = kept;
    if (!temp_name_.empty()) {
        remove_file(folder_, temp_name_);
        forget_temporary(slot_);
        slot_ = -1;
        temp_name_.clear();
    }
    close_folder(folder_);
    folder_ = -1;
}

}  // namespace output
