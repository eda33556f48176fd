/*
 * Simulates a serial device on a pseudo-terminal. Start opens a pty pair, holds the slave open in
 * raw mode at 9600 baud, links it as "com"+N in a ports folder, and starts a thread that runs Run.
 * Run sends queued answers as they fall due, polls the master and a wake pipe, and passes each
 * read to Feed under the mutex. Feed offers bytes first to an optional byte claimer and assembles
 * the rest into CR-ended lines. HandleLine records each line, applies the fault settings and
 * scripts, and otherwise queues the reply from Answer; test threads change settings and read
 * results through the same mutex.
 */
#include "devsim/DeviceSimulator.h"
#include "devsim/SimText.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace devsim {
namespace {
using Clock = std::chrono::steady_clock;
// How soon a full line is tried again.
constexpr int kLineFullRetryMs = 20;

// How long the program stays silent before bytes held for an incomplete
// frame count as a plain line.
constexpr auto kClaimQuiet = std::chrono::milliseconds(20);

// Speeds not in the table give 0.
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

struct ProfileRow {
    const char* model;
    const char* identity;  // reply to "?VM"
    const char* firmware;
    std::map<std::string, std::string> queries;
};

// Base stations report their message capacities and schedules; the PA
// controllers, speakers and message boards their calendar schedule.
const std::map<std::string, std::string> kFullStation = {
    {"Z000?", "024"}, {"C00?", "99"}, {"K00?", "10"}, {"F00?", "49"},
    {"W000?", "500"}, {"?TG", "TG1"}, {"?TC", "12"}};

// Each model's firmware is one that its programmer window reads.
const ProfileRow kProfiles[] = {
    {"KR8285", "KR8285", "1.00", {}},
    {"KR6155",
     "KR6155",
     "1.05",
     {{"C00?", "99"}, {"F00?", "49"}, {"W000?", "500"}, {"?TG", "TG1"}, {"?TC", "12"}}},
    {"KR6255", "KR6255", "3.20", kFullStation},
    {"KR6285", "KR6285", "1.00", kFullStation},
    {"KR6235", "KR6235", "1.00", {{"W000?", "500"}, {"?TG", "TG1"}, {"?TC", "12"}}},
    {"LQT3355", "LQT3355", "4.17", {{"?TC", "12"}}},
    {"LQT3385", "LQT3385", "4.20", {{"?TC", "12"}}},
    {"HNZ-58", "GAFLOY", "2.00", {}},
    {"HNZ-59", "GAFHNZ", "2.10", {}},
    {"JG6xxx", "JG6xxx", "2.15", {}},
    {"JG-ZOB-xxxx", "JG-ZOB", "2.15", {}},
    {"NUM_PNL", "NUM_PNL", "1.00", {}},
    {"DMX/JG-RUF-537", "DMX", "2.10", {}},
    {"Dure Rozid", "DMXxxx", "1.00", {}},
    {"HB-8XX", "HB-8XX", "1.00", {}},
    {"KR858-xx", "KR858", "10.00", {}},
    {"MZKD-xx", "MZKD-8", "10.00", {}},
    {"NYB-8", "NYB-8", "1.00", {}},
    {"LQT36xx", "LQT36XX", "1.03", {}},
    {"LQT30xx", "LQT3055", "1.00", {{"?TC", "10"}}},
    {"LQT3485", "LQT3485", "1.02", {}},
    {"LQT3435", "LQT3435", "1.00", {}},
    {"LQT3433", "LQT3433", "1.00", {}},
    {"LQT805x", "KR805X", "1.00", {{"?TC", "10"}}},
    {"LQT6655", "LQT6655", "1.00", {}},
    {"DMX-588", "DMX-588", "1.00", {}},
};

// Names are compared exactly.
bool OneOf(const std::string& model, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return model == name; });
}
bool IsBaseStationModel(const std::string& m) {
    return OneOf(m, {"KR6155", "KR6255", "KR6285", "KR6235"});
}
bool IsSystemModel(const std::string& m) {
    return IsBaseStationModel(m) || OneOf(m, {"KR8285", "LQT6655"});
}
bool IsToneModel(const std::string& m) {
    return OneOf(m, {"LQT3355", "LQT3385", "LQT30xx", "LQT36xx", "LQT805x", "DMX/JG-RUF-537"});
}

// Which feature a line belongs to, when it has one of the feature forms.
std::optional<Feature> FeatureOf(const std::string& line) {
    // A system clock line is "T", 12 digits and "UW": 15 characters in all.
    if (line.size() == 15 && line[0] == 'T' && AllDigits(line, 1, 12) &&
        line.compare(13, 2, "UW") == 0)
        return Feature::SystemClock;
    // A time line is "PT" followed by 6 or 4 digits, for example "PT123045".
    if (line.rfind("PT", 0) == 0 && (line.size() == 8 || line.size() == 6) &&
        AllDigits(line, 2, line.size() - 2))
        return Feature::Time;
    if (line.rfind("PD", 0) == 0 && line.size() == 9 && AllDigits(line, 2, 7)) return Feature::Date;
    // "P" followed by three digits and anything after them counts as a page; the "PT" and "PD"
    // forms never reach here because their second character is not a digit.
    if (line.size() >= 4 && line[0] == 'P' && AllDigits(line, 1, 3)) return Feature::Page;
    if (line.rfind("GT", 0) == 0 || line.rfind("GM", 0) == 0) return Feature::Tone;
    return std::nullopt;
}

// Decides by model whether a recognised feature line is taken ("*") or refused ("?99").
bool FeatureAccepted(Feature feature, const std::string& model, const std::string& line) {
    switch (feature) {
        case Feature::SystemClock:
            return IsSystemModel(model);
        case Feature::Time:
        case Feature::Date:
            return !IsSystemModel(model);
        case Feature::Page:
            // A page addressed "000" is refused.
            return IsBaseStationModel(model) && line.compare(1, 3, "000") != 0;
        case Feature::Tone:
            // A bare "GT" or "GM" is refused; base stations take only "GM" lines, and tone models
            // take both.
            if (line.size() <= 2) return false;
            if (IsBaseStationModel(model)) return line[1] == 'M';
            return IsToneModel(model);
    }
    return false;
}
}  // namespace

// For a model not in the table, the identity text is the model name and the other fields keep
// ModelProfile's defaults.
ModelProfile ProfileFor(const std::string& model) {
    ModelProfile p;
    p.model = model;
    p.modelText = model;
    for (const ProfileRow& row : kProfiles) {
        if (model != row.model) continue;
        p.modelText = row.identity;
        p.firmware = row.firmware;
        p.queries = row.queries;
    }
    return p;
}

DeviceSimulator::DeviceSimulator(ModelProfile profile) : profile_(std::move(profile)) {}

// Stopping joins the thread before the members it uses are destroyed.
DeviceSimulator::~DeviceSimulator() { Stop(); }

bool DeviceSimulator::Start(const std::string& portsFolder, int comNumber) {
    // Stopping first means a second Start replaces the earlier pty, link and thread.
    Stop();
    // The master is non-blocking, so a write to a full line fails with EAGAIN in Run instead of
    // blocking the thread.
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
    // The rate set here is only the initial one; CurrentBaud reads the slave's input speed, so
    // rate changes the program makes on its port show up there.
    termios t{};
    tcgetattr(slaveHold_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slaveHold_, TCSANOW, &t);

    std::error_code ec;
    std::filesystem::create_directories(portsFolder, ec);
    linkPath_ = portsFolder + "/com" + std::to_string(comNumber);
    // An existing link is removed first; a failure to create the new link fails Start and undoes
    // everything done so far.
    std::filesystem::remove(linkPath_, ec);
    std::filesystem::create_symlink(slavePath_, linkPath_, ec);
    if (ec) {
        Stop();
        return false;
    }
    // The wake pipe lets other threads interrupt Run's poll; both ends are non-blocking, so
    // WakeRunner never blocks and Run can drain the pipe.
    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        Stop();
        return false;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    {
        std::lock_guard lock(mutex_);
        // dropped_ is cleared so a restart after DropLine reports a live line.
        dropped_ = false;
        running_ = true;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void DeviceSimulator::Stop() {
    // The stall is cleared first so a stalled runner can reach the running_ check and exit.
    stallUntil_ = 0;
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    WakeRunner();
    if (thread_.joinable()) thread_.join();
    // The descriptors are closed only after the join, so Run never polls a descriptor that has
    // already been closed.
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

void DeviceSimulator::WakeRunner() {
    if (wakeWrite_ < 0) return;
    const char c = 0;
    // The write result is ignored because a pipe that is already full wakes the poll anyway.
    [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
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
    // Checks every 2 ms, plus one last check after the deadline; with a timeout of 0 or less, only
    // that last check runs.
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

void DeviceSimulator::AddHandler(CommandHandler handler, bool first) {
    std::lock_guard lock(mutex_);
    // A handler added with first set sees each line before the handlers added earlier.
    if (first)
        handlers_.insert(handlers_.begin(), std::move(handler));
    else
        handlers_.push_back(std::move(handler));
}

void DeviceSimulator::SetByteClaimer(std::shared_ptr<ByteClaimer> claimer) {
    std::lock_guard lock(mutex_);
    claimer_ = std::move(claimer);
    // A new claimer holds nothing yet, so the time since holding began is cleared.
    holdingSince_.reset();
}

void DeviceSimulator::SetFeatureReply(Feature feature, ScriptedReply::Kind kind) {
    std::lock_guard lock(mutex_);
    featureReplies_[feature] = kind;
}

std::optional<std::string> DeviceSimulator::LastAccepted(Feature feature) const {
    std::lock_guard lock(mutex_);
    auto it = lastAccepted_.find(feature);
    if (it == lastAccepted_.end()) return std::nullopt;
    return it->second;
}

// Called from Answer with the mutex held. A Silent rule gives an empty answer, and a Refuse rule
// or a line the model does not take gives "?99"; only accepted lines are recorded for
// LastAccepted.
std::optional<std::string> DeviceSimulator::AnswerFeature(const std::string& line) {
    const std::optional<Feature> feature = FeatureOf(line);
    if (!feature) return std::nullopt;
    const auto rule = featureReplies_.find(*feature);
    const ScriptedReply::Kind kind =
        rule == featureReplies_.end() ? ScriptedReply::Kind::Answer : rule->second;
    if (kind == ScriptedReply::Kind::Silent) return std::string();
    if (kind == ScriptedReply::Kind::Refuse || !FeatureAccepted(*feature, profile_.model, line))
        return std::string("?99\r");
    lastAccepted_[*feature] = line;
    return std::string("*\r");
}

void DeviceSimulator::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void DeviceSimulator::SilenceFrom(const std::string& line) {
    std::lock_guard lock(mutex_);
    silenceFrom_ = line;
}

void DeviceSimulator::GarbageFrom(const std::string& line) {
    std::lock_guard lock(mutex_);
    garbageFrom_ = line;
}

void DeviceSimulator::DropLineAt(const std::string& line) {
    std::lock_guard lock(mutex_);
    dropAt_ = line;
}

void DeviceSimulator::SilenceFromLine(int n) {
    std::lock_guard lock(mutex_);
    silenceFromLine_ = n;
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

int DeviceSimulator::RequiredBaud() const {
    std::lock_guard lock(mutex_);
    return requiredBaud_;
}

void DeviceSimulator::SendUnsolicited(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    // The bytes are due at once, and the wake lets Run send them without waiting out its poll
    // timeout.
    pending_.push_back({Clock::now(), bytes});
    WakeRunner();
}

// Gives 0 after DropLine or for an unknown speed; HandleLine and Feed call it to ignore input at
// the wrong rate.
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

// The caller holds the mutex; Run sorts the queue by due time before sending.
void DeviceSimulator::Queue(std::string bytes, int delayMs) {
    pending_.push_back({Clock::now() + std::chrono::milliseconds(delayMs), std::move(bytes)});
}

std::string DeviceSimulator::Answer(const std::string& line) {
    // Garbage mode replaces every answer, including the refusal of an empty line.
    if (garbage_) return "\x7f#~\x01garbage";
    std::string reply;
    // A lone CR gives an empty line, which is refused.
    if (line.empty()) {
        reply = "?99\r";
    } else if (line == "?VM") {
        reply = profile_.modelText + "*\r";
    } else if (line == "?V ") {
        reply = profile_.firmware + "*\r";
    } else if (line == "?S" || line == "?I") {
        // A family that keeps its own serial number answers for it.
        reply = profile_.serial + "*\r";
        // A handler's answer to "?S" or "?I" replaces the serial number and is returned unchanged.
        for (const auto& handler : handlers_)
            if (auto r = handler(line)) return *r;
    } else if (auto q = profile_.queries.find(line); q != profile_.queries.end()) {
        reply = q->second + "*\r";
    } else {
        // Handlers are tried in order, and the first answer that is not null is returned as it is.
        for (const auto& handler : handlers_) {
            if (auto r = handler(line)) return *r;
        }
        if (auto r = AnswerFeature(line)) {
            // Partial mode drops the final CR from feature answers too.
            if (partialReplies_ && !r->empty() && r->back() == '\r') r->pop_back();
            return *r;
        }
        // "?" + key reads a value that is already in memory.
        if (line[0] == '?' && memory_.count(line.substr(1))) {
            reply = memory_[line.substr(1)] + "*\r";
        } else if (line[0] == 'P') {
            // A set command "P" + key + value stores into the longest known key.
            const std::string rest = line.substr(1);
            std::string best;
            // With keys "AB" and "ABC", the line "PABC5" stores "5" under "ABC"; a line with no
            // known key is refused.
            for (const auto& [key, value] : memory_)
                if (rest.rfind(key, 0) == 0 && key.size() > best.size()) best = key;
            if (!best.empty()) {
                memory_[best] = rest.substr(best.size());
                reply = "*\r";
            }
        }
        if (reply.empty()) reply = "?99\r";
    }
    // Partial mode drops the final CR, so the program gets an answer without its end.
    if (partialReplies_ && !reply.empty() && reply.back() == '\r') reply.pop_back();
    return reply;
}

void DeviceSimulator::HandleLine(const std::string& line, Clock::time_point now) {
    // At a rate the device is not set to, a line is not even recorded; this also covers lines
    // rebuilt from bytes a claimer hands back.
    if (requiredBaud_ != 0 && CurrentBaud() != requiredBaud_) return;  // noise at this rate
    transcript_.push_back({line, now});
    // The line that matches these triggers is itself answered in the new mode, because the flag is
    // set before the reply.
    if (!silenceFrom_.empty() && line == silenceFrom_) silent_ = true;
    if (!garbageFrom_.empty() && line == garbageFrom_) garbage_ = true;
    // The matching line is recorded and then the line is dropped without an answer.
    if (!dropAt_.empty() && line == dropAt_) {
        DropLine();
        return;
    }
    // The transcript also holds claim notes, so they count toward n; from the n-th entry on, no
    // line is answered, not even a scripted one.
    if (silenceFromLine_ > 0 && static_cast<int>(transcript_.size()) >= silenceFromLine_) {
        silent_ = true;
        return;
    }
    // Scripts take priority over silent_. A script with a times value above 0 counts down and is
    // removed at zero, while 0 or less keeps it for good.
    if (auto it = scripts_.find(line); it != scripts_.end()) {
        ScriptedReply s = it->second;
        if (s.times > 0 && --it->second.times == 0) scripts_.erase(it);
        if (s.kind == ScriptedReply::Kind::Silent) return;
        // Partial mode does not apply to scripted text.
        std::string text = s.kind == ScriptedReply::Kind::Refuse ? "?99\r" : s.text;
        const int delay = s.delayMs + replyDelayMs_;
        // Each byte becomes its own queue entry: with a 1000 µs gap, a three-byte reply goes out
        // at the delay, at the delay plus 1 ms, and at the delay plus 2 ms.
        if (s.byteGapUs > 0) {
            // At line speed: one byte at a time.
            const auto first = Clock::now() + std::chrono::milliseconds(delay);
            for (size_t i = 0; i < text.size(); ++i)
                pending_.push_back(
                    {first + std::chrono::microseconds(s.byteGapUs * static_cast<long>(i)),
                     text.substr(i, 1)});
        } else if (s.splitAt >= 0 && s.splitAt < static_cast<int>(text.size())) {
            // The reply goes out in two bursts, the second one burstGapMs after the first.
            Queue(text.substr(0, s.splitAt), delay);
            Queue(text.substr(s.splitAt), delay + s.burstGapMs);
        } else {
            Queue(text, delay);
        }
    } else if (!silent_) {
        Queue(Answer(line), replyDelayMs_);
    }
    // The answer just queued is lost, because DropLine clears the queue.
    if (dropAfter_ > 0 && static_cast<int>(transcript_.size()) >= dropAfter_) DropLine();
}

// After this master_ is -1, so Feed stops and Run neither reads nor writes; only a new Start
// brings the line back.
void DeviceSimulator::DropLine() {
    dropped_ = true;
    pending_.clear();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    if (slaveHold_ >= 0) ::close(slaveHold_);
    slaveHold_ = -1;
}

bool DeviceSimulator::LineBusy() const {
    std::lock_guard lock(mutex_);
    if (master_ < 0) return false;
    // Bytes from the program being handled, or not yet read. A poll, unlike
    // a count, also finds bytes the pty driver has not yet handed over.
    if (reading_) return true;
    pollfd in{master_, POLLIN, 0};
    if (::poll(&in, 1, 0) > 0 && (in.revents & POLLIN)) return true;
    // Bytes a byte claimer holds for a frame not yet complete.
    if (holdingSince_) return true;
    // An answer due but not yet sent, unless the line is full: then it waits
    // for the program to read.
    const auto now = Clock::now();
    // Due answers that are waiting for room on a full line do not make it busy.
    return !lineFull_ && std::any_of(pending_.begin(), pending_.end(),
                                     [now](const Pending& p) { return p.due <= now; });
}

void DeviceSimulator::StallForTests(std::chrono::milliseconds duration) {
    // Stored as a tick count so other threads can set it without the mutex; Run waits it out both
    // before and after its poll, so nothing is sent or read in the meantime.
    stallUntil_ = (Clock::now() + duration).time_since_epoch().count();
    WakeRunner();
}

void DeviceSimulator::WaitOutStall() const {
    while (Clock::now().time_since_epoch().count() < stallUntil_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The runner loop: under the lock it sends due bytes, works out the poll timeout and releases
// claimer bytes after a quiet spell; outside the lock it polls, then reads and feeds.
void DeviceSimulator::Run() {
    for (;;) {
        WaitOutStall();
        int timeoutMs = -1;  // sleep until the line or the wake pipe stirs
        {
            std::lock_guard lock(mutex_);
            // Stop clears running_ and wakes the poll, so the loop ends on its next pass.
            if (!running_) return;
            const auto now = Clock::now();
            // Send what is due, in order.
            std::stable_sort(pending_.begin(), pending_.end(),
                             [](const Pending& a, const Pending& b) { return a.due < b.due; });
            bool lineFull = false;
            while (!pending_.empty() && pending_.front().due <= now && master_ >= 0) {
                std::string& bytes = pending_.front().bytes;
                // After a short write, the unsent rest stays at the front of the queue.
                const ssize_t n = ::write(master_, bytes.data(), bytes.size());
                if (n > 0) {
                    bytes.erase(0, static_cast<size_t>(n));
                } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    // The line holds all it can (nobody has read it for a
                    // while, say after the simulator was stopped and
                    // continued): the rest goes once there is room, and the
                    // simulator keeps reading meanwhile.
                    lineFull = true;
                    break;
                } else {
                    // Any other write error drops the whole answer.
                    bytes.clear();  // a broken line loses the answer
                }
                if (bytes.empty()) pending_.erase(pending_.begin());
            }
            lineFull_ = lineFull;
            if (lineFull) {
                timeoutMs = kLineFullRetryMs;
            } else if (!pending_.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    pending_.front().due - now);
                // The poll sleeps until the earliest due answer, or not at all if one is already
                // due.
                timeoutMs = std::max<int>(0, static_cast<int>(wait.count()));
            }
            // Bytes held by the byte claimer go back to the lines once the
            // program has sent nothing for a while.
            if (claimer_ && claimer_->Holding()) {
                const auto quietFor = now - lastInputAt_;
                if (quietFor >= kClaimQuiet) {
                    // After 20 ms with no input, whatever the claimer still holds is settled
                    // through Quiet, and the loop runs again at once to send any reply it queued.
                    TakeClaim(claimer_->Quiet(), now);
                    if (!claimer_->Holding()) holdingSince_.reset();
                    continue;
                }
                // The extra millisecond makes up for the cut to whole milliseconds, so the poll
                // does not wake just before the quiet time has passed.
                const int left =
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         kClaimQuiet - quietFor)
                                         .count()) +
                    1;
                timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
            }
        }
        // The poll runs outside the lock so other threads can change settings meanwhile; after
        // DropLine master_ is -1, which poll ignores.
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        ::poll(fds, 2, timeoutMs);
        WaitOutStall();
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // The pipe is drained so the same wake does not fire again.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (master_ < 0 || !(fds[0].revents & POLLIN)) continue;
        // From the read until the answer is queued the line counts as busy.
        reading_ = true;
        struct ReadingGuard {
            std::atomic<bool>& flag;
            ~ReadingGuard() { flag = false; }
        } readingGuard{reading_};
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        std::lock_guard lock(mutex_);
        Feed(std::string_view(buffer, static_cast<size_t>(n)), Clock::now());
    }
}

void DeviceSimulator::Feed(std::string_view bytes, Clock::time_point now) {
    lastInputAt_ = now;
    // At a rate the device does not listen at, bytes are noise.
    if (requiredBaud_ != 0 && CurrentBaud() != requiredBaud_) return;
    size_t pos = 0;
    while (pos < bytes.size() && master_ >= 0) {
        if (claimer_) {
            // The claimer is told whether its bytes start a line (nothing assembled yet), and what
            // it takes is capped at the bytes that are left.
            const ByteClaim claim = claimer_->Offer(bytes.substr(pos), partial_.empty());
            pos += std::min(claim.taken, bytes.size() - pos);
            TakeClaim(claim, now);
            if (claim.taken > 0) continue;
        }
        // When the claimer takes nothing, one byte goes to line assembly and the claimer is
        // offered the rest again from the next byte.
        AssembleByte(bytes[pos++], now);
    }
    if (claimer_ && claimer_->Holding()) {
        // The time the claimer started holding is kept only while it holds bytes; LineBusy reads
        // this.
        if (!holdingSince_) holdingSince_ = now;
    } else {
        holdingSince_.reset();
    }
}

void DeviceSimulator::AssembleByte(char byte, Clock::time_point now) {
    // The CR ends the line and is not kept; bytes after the last CR wait in partial_ for the next
    // read.
    if (byte == '\r') {
        HandleLine(partial_, now);
        partial_.clear();
    } else {
        partial_.push_back(byte);
    }
}

void DeviceSimulator::TakeClaim(const ByteClaim& claim, Clock::time_point now) {
    // A claim's note is recorded like a line, so it counts toward the line-number triggers; its
    // reply is held back while silent_ is set.
    if (!claim.note.empty()) transcript_.push_back({claim.note, now});
    if (!claim.reply.empty() && !silent_) Queue(claim.reply, replyDelayMs_);
    // Handed-back bytes are assembled as ordinary line bytes, so held bytes that turned out not to
    // be a frame still arrive as a line.
    for (char byte : claim.handBack) AssembleByte(byte, now);
}

}  // namespace devsim
