#include "engine/services/BackgroundWriter.h"

#include "engine/services/Files.h"

namespace engine {

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join(); // it empties the queue before it stops
}

std::uint64_t BackgroundWriter::Write(const std::filesystem::path& path, std::string text) {
    // Resolved here: the data folder belongs to the thread that runs the game.
    std::filesystem::path target = Files::Resolve(path);
    std::uint64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        queue_.push_back({ticket, std::move(target), std::move(text)});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
    return ticket;
}

void BackgroundWriter::WaitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

std::vector<BackgroundWriter::Done> BackgroundWriter::Finished() {
    const std::lock_guard lock(mutex_);
    std::vector<Done> finished;
    finished.swap(done_);
    return finished;
}

std::size_t BackgroundWriter::Pending() const {
    const std::lock_guard lock(mutex_);
    return queue_.size() + (writing_ != 0 ? 1 : 0);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and nothing is left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = job.ticket;
        lock.unlock();
        Result<void> result = Files::WriteText(job.path, job.text);
        job.text = std::string(); // the text goes before the next is taken
        lock.lock();
        done_.push_back({job.ticket, std::move(job.path), std::move(result)});
        writing_ = 0;
        changed_.notify_all();
    }
}

} // namespace engine
