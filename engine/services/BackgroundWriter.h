#pragma once
// Writes files on a thread of its own, so that the frame that asks for a write does not wait for
// the disk. Each file is written as Files::WriteText writes it (whole, synced, then renamed over
// the old one), one at a time in the order they were handed over: a later write of a file lands
// after an earlier one, never torn by it. A write is done only once it is durable; Finished() hands
// out what is done (each with its ticket and result) to the thread that asks, so the one who asked
// hears of it on its own thread. The destructor finishes every write handed over before it returns,
// so quitting never loses one that is under way.

#include "engine/core/Result.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWriter {
public:
    struct Done {
        std::uint64_t ticket = 0;
        std::filesystem::path path;
        Result<void> result;
    };

    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands the text over to be written to `path` (resolved as Files does); its ticket.
    std::uint64_t Write(const std::filesystem::path& path, std::string text);
    // Waits until every write handed over so far is durable (or has failed).
    void WaitForAll();
    // The writes done since the last call, in the order they were handed over.
    std::vector<Done> Finished();
    // How many writes are handed over and not yet done.
    std::size_t Pending() const;

private:
    struct Job {
        std::uint64_t ticket;
        std::filesystem::path path;
        std::string text;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    std::uint64_t nextTicket_ = 1;
    std::uint64_t writing_ = 0; // the ticket being written now, 0 when none
    bool stopping_ = false;
    std::thread thread_; // started with the first write
};

} // namespace engine
