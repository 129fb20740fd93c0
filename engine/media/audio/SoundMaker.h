#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Makes sounds on a worker thread, so that no frame waits while a long piece
// of music is synthesised. Asked for and collected on the main thread only.
class SoundMaker {
public:
    // How a sound is made from its name; called on the worker thread, so it
    // may touch nothing that the main thread changes.
    using Make = std::function<PcmClip(const std::string& name)>;

    struct Made {
        std::string name;
        std::uint64_t ticket = 0;
        PcmClip clip;
    };

    explicit SoundMaker(Make make);
    // Lets the sound being made finish, drops the rest and joins the worker.
    ~SoundMaker();
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    // Queues a sound; an urgent one (something waits to play it) goes to the
    // front, even when it was queued before.
    void request(const std::string& name, std::uint64_t ticket, bool urgent);
    // What was made since the last call, in the order it was made.
    std::vector<Made> collect();
    // Waits until everything asked for is made.
    void finish();
    // Something is queued or being made.
    bool busy() const;

private:
    struct Job {
        std::string name;
        std::uint64_t ticket = 0;
    };

    void work();

    Make make_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Made> done_;
    Job current_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
