#include "devsim/DeviceSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace devsim {
namespace {
using Clock = std::chrono::steady_clock;

int BaudOf(speed_t speed) {
    struct Pair {
        speed_t speed;
        int baud;
    };
    static constexpr Pair kSpeeds[] = {
        {B300, 300},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (const Pair& p : kSpeeds)
        if (p.speed == speed) return p.baud;
    return 0;
}
}  // namespace

ModelProfile ProfileFor(const std::string& model) {
    ModelProfile p;
    p.modelText = model;
    // Models whose identification text differs from their model name.
    static const std::map<std::string, std::string> kIdentity = {
        {"JG-ZOB-xxxx", "JG-ZOB"}, {"HNZ-58", "GAFLOY"},     {"HNZ-59", "GAFHNZ"},
        {"DMX/JG-RUF-537", "DMX"}, {"Dure Rozid", "DMXxxx"}, {"KR858-xx", "KR858"},
        {"MZKD-xx", "MZKD-8"},     {"NYB-8", "NYB-8"},       {"LQT36xx", "LQT36XX"},
        {"LQT30xx", "LQT3055"},    {"LQT805x", "KR805X"}};
    if (auto it = kIdentity.find(model); it != kIdentity.end()) p.modelText = it->second;
    return p;
}

DeviceSimulator::DeviceSimulator(ModelProfile profile) : profile_(std::move(profile)) {}

DeviceSimulator::~DeviceSimulator() { Stop(); }

bool DeviceSimulator::Start(const std::string& portsFolder, int comNumber) {
    Stop();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) return false;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        Stop();
        return false;
    }
    const char* name = ptsname(master_);
    if (!name) {
        Stop();
        return false;
    }
    slavePath_ = name;
    // Holding the slave open keeps the master readable while the program has
    // the port closed; raw mode stops the line discipline from echoing.
    slaveHold_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slaveHold_ < 0) {
        Stop();
        return false;
    }
    termios t{};
    tcgetattr(slaveHold_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slaveHold_, TCSANOW, &t);

    std::error_code ec;
    std::filesystem::create_directories(portsFolder, ec);
    linkPath_ = portsFolder + "/com" + std::to_string(comNumber);
    std::filesystem::remove(linkPath_, ec);
    std::filesystem::create_symlink(slavePath_, linkPath_, ec);
    if (ec) {
        Stop();
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        Stop();
        return false;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    {
        std::lock_guard lock(mutex_);
        dropped_ = false;
        running_ = true;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void DeviceSimulator::Stop() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    if (wakeWrite_ >= 0) {
        const char c = 0;
        [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int* fd : {&master_, &slaveHold_, &wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    if (!linkPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(linkPath_, ec);
        linkPath_.clear();
    }
}

std::vector<ReceivedLine> DeviceSimulator::Transcript() const {
    std::lock_guard lock(mutex_);
    return transcript_;
}

std::vector<std::string> DeviceSimulator::TranscriptLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& l : transcript_) lines.push_back(l.text);
    return lines;
}

void DeviceSimulator::ClearTranscript() {
    std::lock_guard lock(mutex_);
    transcript_.clear();
}

bool DeviceSimulator::WaitForLines(size_t count, int timeoutMs) const {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (transcript_.size() >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard lock(mutex_);
    return transcript_.size() >= count;
}

void DeviceSimulator::SetProfile(const ModelProfile& profile) {
    std::lock_guard lock(mutex_);
    profile_ = profile;
}

ModelProfile DeviceSimulator::Profile() const {
    std::lock_guard lock(mutex_);
    return profile_;
}

void DeviceSimulator::SetValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    memory_[key] = value;
}

std::optional<std::string> DeviceSimulator::Value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = memory_.find(key);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
}

void DeviceSimulator::Script(const std::string& line, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[line] = std::move(reply);
}

void DeviceSimulator::ClearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

void DeviceSimulator::AddHandler(CommandHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
}

void DeviceSimulator::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void DeviceSimulator::SetReplyDelayMs(int ms) {
    std::lock_guard lock(mutex_);
    replyDelayMs_ = ms;
}

void DeviceSimulator::SetGarbage(bool garbage) {
    std::lock_guard lock(mutex_);
    garbage_ = garbage;
}

void DeviceSimulator::SetPartialReplies(bool partial) {
    std::lock_guard lock(mutex_);
    partialReplies_ = partial;
}

void DeviceSimulator::DropLineAfter(int lines) {
    std::lock_guard lock(mutex_);
    dropAfter_ = lines;
}

void DeviceSimulator::SetRequiredBaud(int baud) {
    std::lock_guard lock(mutex_);
    requiredBaud_ = baud;
}

void DeviceSimulator::SendUnsolicited(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    pending_.push_back({Clock::now(), bytes});
    if (wakeWrite_ >= 0) {
        const char c = 0;
        [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
    }
}

int DeviceSimulator::CurrentBaud() const {
    if (slaveHold_ < 0) return 0;
    termios t{};
    if (tcgetattr(slaveHold_, &t) != 0) return 0;
    return BaudOf(cfgetispeed(&t));
}

bool DeviceSimulator::LineDropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void DeviceSimulator::Queue(std::string bytes, int delayMs) {
    pending_.push_back({Clock::now() + std::chrono::milliseconds(delayMs), std::move(bytes)});
}

std::string DeviceSimulator::Answer(const std::string& line) {
    if (garbage_) return "\x7f#~\x01garbage";
    std::string reply;
    if (line.empty()) {
        reply = "?99\r";
    } else if (line == "?VM") {
        reply = profile_.modelText + "*\r";
    } else if (line == "?V ") {
        reply = profile_.firmware + "*\r";
    } else if (line == "?S" || line == "?I") {
        reply = profile_.serial + "*\r";
    } else if (auto q = profile_.queries.find(line); q != profile_.queries.end()) {
        reply = q->second + "*\r";
    } else {
        for (const auto& handler : handlers_) {
            if (auto r = handler(line)) return *r;
        }
        if (line[0] == '?' && memory_.count(line.substr(1))) {
            reply = memory_[line.substr(1)] + "*\r";
        } else if (line[0] == 'P') {
            // A set command "P" + key + value stores into the longest known key.
            const std::string rest = line.substr(1);
            std::string best;
            for (const auto& [key, value] : memory_)
                if (rest.rfind(key, 0) == 0 && key.size() > best.size()) best = key;
            if (!best.empty()) {
                memory_[best] = rest.substr(best.size());
                reply = "*\r";
            }
        }
        if (reply.empty()) reply = "?99\r";
    }
    if (partialReplies_ && !reply.empty() && reply.back() == '\r') reply.pop_back();
    return reply;
}

void DeviceSimulator::HandleLine(const std::string& line, Clock::time_point now) {
    if (requiredBaud_ != 0 && CurrentBaud() != requiredBaud_) return;  // noise at this rate
    transcript_.push_back({line, now});
    if (auto it = scripts_.find(line); it != scripts_.end()) {
        ScriptedReply s = it->second;
        if (s.times > 0 && --it->second.times == 0) scripts_.erase(it);
        if (s.kind == ScriptedReply::Kind::Silent) return;
        std::string text = s.kind == ScriptedReply::Kind::Refuse ? "?99\r" : s.text;
        const int delay = s.delayMs + replyDelayMs_;
        if (s.splitAt >= 0 && s.splitAt < static_cast<int>(text.size())) {
            Queue(text.substr(0, s.splitAt), delay);
            Queue(text.substr(s.splitAt), delay + s.burstGapMs);
        } else {
            Queue(text, delay);
        }
    } else if (!silent_) {
        Queue(Answer(line), replyDelayMs_);
    }
    if (dropAfter_ > 0 && static_cast<int>(transcript_.size()) >= dropAfter_) DropLine();
}

void DeviceSimulator::DropLine() {
    dropped_ = true;
    pending_.clear();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    if (slaveHold_ >= 0) ::close(slaveHold_);
    slaveHold_ = -1;
}

void DeviceSimulator::Run() {
    for (;;) {
        int timeoutMs = 20;
        {
            std::lock_guard lock(mutex_);
            if (!running_) return;
            const auto now = Clock::now();
            // Send what is due, in order.
            std::stable_sort(pending_.begin(), pending_.end(),
                             [](const Pending& a, const Pending& b) { return a.due < b.due; });
            while (!pending_.empty() && pending_.front().due <= now && master_ >= 0) {
                const std::string& bytes = pending_.front().bytes;
                size_t sent = 0;
                while (sent < bytes.size()) {
                    const ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
                    if (n > 0) {
                        sent += static_cast<size_t>(n);
                    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                        break;
                    }
                }
                pending_.erase(pending_.begin());
            }
            if (!pending_.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    pending_.front().due - now);
                timeoutMs = std::clamp<int>(static_cast<int>(wait.count()), 0, 20);
            }
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        ::poll(fds, 2, timeoutMs);
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (master_ < 0 || !(fds[0].revents & POLLIN)) continue;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        for (ssize_t i = 0; i < n && master_ >= 0; ++i) {
            if (buffer[i] == '\r') {
                HandleLine(partial_, now);
                partial_.clear();
            } else {
                partial_.push_back(buffer[i]);
            }
        }
    }
}

}  // namespace devsim
