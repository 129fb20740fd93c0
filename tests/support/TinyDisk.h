#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tests/support/ScratchDir.h"

// A real, tiny filesystem (tmpfs) for one test, to play a full or a
// read-only disk the way a phone's would behave. Mounting needs root; where
// it cannot be done, `mounted()` is false and the test should skip.
class TinyDisk {
public:
    explicit TinyDisk(std::size_t bytes = 256 * 1024) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyDisk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // Takes every byte that is left.
    void fill() {
        std::FILE* f = std::fopen(file("filler").c_str(), "ab");
        if (!f) return;
        static const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        // Less than a block may still be free: take it a byte at a time.
        while (std::fputc('f', f) != EOF && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void makeRoom() { unlink(file("filler").c_str()); }

    // The whole disk becomes read-only, as a card locked against writing.
    bool makeReadOnly() {
        return mounted_ &&
               mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    ScratchDir dir_;
    bool mounted_ = false;
};
