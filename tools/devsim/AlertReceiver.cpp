/*
 * Simulates a device's alert memory inside a DeviceSimulator. Install adds a word handler that
 * answers the memory, slot and rate queries, and a byte claimer that receives alert files. At a
 * line start, Offer keeps bytes in held_ until they form a 45-byte header, form the abort
 * sequence, or turn out to be an ordinary line that is handed back. After an accepted header it
 * collects 1032-byte frames, checks each one, and appends the accepted data until the last block
 * stores the alert under its number. The state accessors lock mutex_, and the line and frame
 * helpers run under the lock that Offer takes.
 */
#include "devsim/AlertReceiver.h"
#include "devsim/SimText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace devsim {
namespace {

// A header frame is 45 bytes, with its CR at offset 44. A data frame is 1032 bytes: 1024 data
// bytes, a two-byte sum, four hex digits of block number and "00".
constexpr size_t kHeaderBytes = 45;
constexpr size_t kBlockBytes = 1024;
constexpr size_t kFrameBytes = 1032;
// The rate the simulator requires after "PBR4".
constexpr int kSwitchedBaud = 115200;
// The memory that MemoryLines treats as untouched: 4096 KB in 8 partitions.
constexpr int kFactoryKilobytes = 4096;
constexpr int kFactoryPartitions = 8;
// Five 04h bytes and a CR. It is recognised only when it makes up the whole held line or frame.
const std::string kAbortFrame = "\x04\x04\x04\x04\x04\r";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether byte `c` may stand at offset `i` of a header frame.
bool HeaderByteFits(size_t i, char c) {
    // Offsets 28-31 carry the block count and 38-39 the alert number; HeaderComplete reads both
    // with atoi. Offset 37 must be 01h and offset 44 the closing CR. Any byte fits at the other
    // offsets.
    if ((i >= 28 && i <= 31) || i == 38 || i == 39) return IsDigit(c);
    if (i == 37) return c == '\x01';
    if (i == 44) return c == '\r';
    return true;
}

// Upper-case and zero-padded to four hex digits: block 10 gives "000A", and block 300 gives
// "012C".
std::string FourHex(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", n);
    return text;
}

// Bytes are summed as unsigned char, so 0xFF adds 255 rather than a negative value.
unsigned long long ByteSum(const std::string& bytes) {
    unsigned long long sum = 0;
    for (unsigned char c : bytes) sum += c;
    return sum;
}

// Exact string match against nine fixed model names. The "xx" in some of them is compared
// literally, not as a wildcard.
bool TakesAlerts(const std::string& model) {
    static const char* const kModels[] = {"LQT3355", "LQT3385", "LQT30xx", "LQT36xx", "LQT805x",
                                          "DMX-588", "KR6285",  "KR6155",  "KR6235"};
    return std::any_of(std::begin(kModels), std::end(kModels),
                       [&](const char* m) { return model == m; });
}

}  // namespace

AlertReceiver::AlertReceiver(std::string model, double firmware)
    : model_(std::move(model)), firmware_(firmware) {}

// Builds a receiver from the simulator's current profile. atof gives 0.0 for a firmware text that
// does not start with a number.
std::shared_ptr<AlertReceiver> AlertReceiver::Install(DeviceSimulator& simulator) {
    const ModelProfile profile = simulator.Profile();
    auto receiver =
        std::make_shared<AlertReceiver>(profile.model, std::atof(profile.firmware.c_str()));
    receiver->simulator_ = &simulator;
    // The handler holds only a weak pointer, so it does not keep the receiver alive. Once the
    // receiver is gone, the handler declines every line.
    std::weak_ptr<AlertReceiver> weak = receiver;
    // Before the other families: "PMC" would otherwise pass for another
    // family's set word.
    simulator.AddHandler(
        [weak](const std::string& line) -> Reply {
            auto self = weak.lock();
            return self ? self->Word(line) : std::nullopt;
        },
        true);
    simulator.SetByteClaimer(receiver);
    return receiver;
}

void AlertReceiver::SetMemory(int kilobytes, int partitions) {
    std::lock_guard lock(mutex_);
    memoryKb_ = kilobytes;
    partitions_ = partitions;
}

int AlertReceiver::MemoryKilobytes() const {
    std::lock_guard lock(mutex_);
    return memoryKb_;
}

int AlertReceiver::Partitions() const {
    std::lock_guard lock(mutex_);
    return partitions_;
}

int AlertReceiver::Erasures() const {
    std::lock_guard lock(mutex_);
    return erasures_;
}

void AlertReceiver::SetRateCode(const std::string& code) {
    std::lock_guard lock(mutex_);
    rateCode_ = code;
}

std::string AlertReceiver::RateCode() const {
    std::lock_guard lock(mutex_);
    return rateCode_;
}

void AlertReceiver::SetWordAnswer(const std::string& word, WordAnswer answer) {
    std::lock_guard lock(mutex_);
    wordAnswers_[word] = answer;
}

// Queues `times` copies of answer for the block, behind any already queued. FrameComplete uses one
// of them per arrival of that block, in place of its own checks. A zero or negative count queues
// nothing.
void AlertReceiver::ScriptBlock(int block, BlockAnswer answer, int times) {
    std::lock_guard lock(mutex_);
    auto& script = blockScripts_[block];
    script.insert(script.end(), static_cast<size_t>(std::max(0, times)), answer);
}

// Appended to every frame reply, including resend and refusal. A silent frame gets none.
void AlertReceiver::SetTrailingNoise(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    trailingNoise_ = bytes;
}

std::optional<std::string> AlertReceiver::Alert(int number) const {
    std::lock_guard lock(mutex_);
    auto it = alerts_.find(number);
    if (it == alerts_.end()) return std::nullopt;
    return it->second;
}

std::vector<int> AlertReceiver::AlertNumbers() const {
    std::lock_guard lock(mutex_);
    std::vector<int> numbers;
    for (const auto& entry : alerts_) numbers.push_back(entry.first);
    return numbers;
}

void AlertReceiver::MarkAlertPresent(int number) {
    std::lock_guard lock(mutex_);
    alerts_.emplace(number, std::string());
}

std::vector<std::string> AlertReceiver::Headers() const {
    std::lock_guard lock(mutex_);
    return headers_;
}

int AlertReceiver::FramesOf(int block) const {
    std::lock_guard lock(mutex_);
    auto it = framesPerBlock_.find(block);
    return it == framesPerBlock_.end() ? 0 : it->second;
}

int AlertReceiver::FramesReceived() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

int AlertReceiver::Aborts() const {
    std::lock_guard lock(mutex_);
    return aborts_;
}

bool AlertReceiver::Receiving() const {
    std::lock_guard lock(mutex_);
    return receiving_;
}

// ---- memory file ------------------------------------------------------------

bool AlertReceiver::LoadMemoryLine(const std::string& line) {
    // Accepts "alertmemory " with exactly six digits: the first four are kilobytes and the last
    // two are partitions, so "alertmemory 409608" gives 4096 and 8. It also accepts "alert "
    // followed by two digits. Any other line, including a malformed value, returns false and
    // changes nothing.
    std::lock_guard lock(mutex_);
    if (line.rfind("alertmemory ", 0) == 0) {
        const std::string value = line.substr(12);
        if (value.size() != 6 || !AllDigits(value)) return false;
        memoryKb_ = std::atoi(value.substr(0, 4).c_str());
        partitions_ = std::atoi(value.substr(4).c_str());
        return true;
    }
    if (line.rfind("alert ", 0) == 0 && line.size() >= 8 && IsDigit(line[6]) && IsDigit(line[7])) {
        // The slot is taken; its bytes are not in the file.
        alerts_.emplace(std::atoi(line.substr(6, 2).c_str()), std::string());
        return true;
    }
    return false;
}

std::vector<std::string> AlertReceiver::MemoryLines() const {
    // Writes the six-digit form that LoadMemoryLine reads back. Each alert line records the size
    // and byte sum, but only the slot number is read back, so reloaded slots are empty.
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    // A memory as it left the factory, holding no alert, adds nothing to the
    // file, so the other families' files stay as they were.
    if (memoryKb_ == kFactoryKilobytes && partitions_ == kFactoryPartitions && alerts_.empty())
        return lines;
    char value[32];
    std::snprintf(value, sizeof value, "alertmemory %04d%02d", memoryKb_, partitions_);
    lines.push_back(value);
    for (const auto& [number, bytes] : alerts_) {
        std::ostringstream out;
        out << "alert " << ZeroPadded(number, 2) << " bytes=" << bytes.size()
            << " sum=" << ByteSum(bytes);
        lines.push_back(out.str());
    }
    return lines;
}

// ---- words ------------------------------------------------------------------

bool AlertReceiver::RateWordsAnswered() const {
    // Firmware comes from the live profile when attached, else from the constructor. Two models
    // below 4.0 qualify: "3.9" does, "4.0" does not. Otherwise ?BR and PBR are left to the
    // simulator's other handlers.
    const ModelProfile profile = simulator_ ? simulator_->Profile() : ModelProfile{};
    const double firmware = simulator_ ? std::atof(profile.firmware.c_str()) : firmware_;
    return (model_ == "LQT3355" || model_ == "LQT3385") && firmware < 4.0;
}

Reply AlertReceiver::Word(const std::string& line) {
    std::string word;
    // The line is matched by prefix. No word is a prefix of another, so at most one matches.
    for (const char* w : {"?MC", "PMC", "?RIF", "?BR", "PBR"})
        if (line.rfind(w, 0) == 0) word = w;
    if (word.empty()) return std::nullopt;
    if ((word == "?BR" || word == "PBR") && !RateWordsAnswered()) return std::nullopt;
    int switchTo = -1;
    std::string reply;
    {
        std::lock_guard lock(mutex_);
        auto rule = wordAnswers_.find(word);
        // Silent returns an empty reply, which still counts as handled, unlike nullopt.
        if (rule != wordAnswers_.end() && rule->second == WordAnswer::Silent) return std::string();
        if (rule != wordAnswers_.end() && rule->second == WordAnswer::Refuse) return kRefuse;
        const std::string parameter = line.substr(word.size());
        if (word == "?MC" && parameter.empty()) {
            char value[16];
            // One model reports ten digits of kilobytes and no partitions. The others report four
            // digits of kilobytes then two of partitions: 4096 KB in 8 partitions gives "409608".
            if (model_ == "KR6235")
                std::snprintf(value, sizeof value, "%010d", memoryKb_);
            else
                std::snprintf(value, sizeof value, "%04d%02d", memoryKb_, partitions_);
            reply = std::string(value) + kAck;
        } else if (word == "PMC" && parameter.size() == 2 && AllDigits(parameter) &&
                   std::atoi(parameter.c_str()) <= 64) {
            // A new division of the memory: every alert is gone.
            alerts_.clear();
            ++erasures_;
            // "PMC16" sets 16 partitions and leaves the kilobytes as they were. A value above 64,
            // or one that is not two digits, falls to the refusal below.
            partitions_ = std::atoi(parameter.c_str());
            reply = kAck;
        } else if (word == "?RIF" && parameter.size() == 2 && AllDigits(parameter)) {
            // "?RIF07" answers "1" if slot 7 is taken, including a slot loaded empty from the
            // memory file.
            reply = (alerts_.count(std::atoi(parameter.c_str())) ? "1" : "0") + kAck;
        } else if (word == "?BR" && parameter.empty()) {
            reply = rateCode_ + kAck;
        } else if (word == "PBR" && parameter.size() == 1 && IsDigit(parameter[0])) {
            rateCode_ = parameter;
            // "PBR4" saves the rate in force and switches to 115200. Any other digit switches back
            // to the saved rate; a negative saved rate changes nothing, because the switch,
            // applied after the lock is released, needs switchTo >= 0.
            if (parameter == "4") {
                if (simulator_) baudBeforeSwitch_ = simulator_->RequiredBaud();
                switchTo = kSwitchedBaud;
            } else {
                switchTo = baudBeforeSwitch_;
            }
            reply = kAck;
        } else {
            reply = kRefuse;
        }
    }
    // The answer still goes out at the old rate; the device listens at the
    // new one from the next line on.
    if (switchTo >= 0 && simulator_) simulator_->SetRequiredBaud(switchTo);
    return reply;
}

// ---- frames -----------------------------------------------------------------

ByteClaim AlertReceiver::Offer(std::string_view bytes, bool lineStart) {
    std::lock_guard lock(mutex_);
    // While receiving, every byte belongs to the current frame. Otherwise, bytes are examined only
    // from a line start or while earlier bytes are still held; anything else is declined with an
    // empty claim.
    if (receiving_) return OfferFrame(bytes);
    if (held_.empty() && !lineStart) return {};
    return OfferLine(bytes);
}

ByteClaim AlertReceiver::OfferLine(std::string_view bytes) {
    size_t taken = 0;
    // Claims `count` bytes and passes every held byte back for ordinary line handling, leaving
    // nothing held.
    const auto handBack = [this](size_t count) {
        ByteClaim claim;
        claim.taken = count;
        claim.handBack.swap(held_);
        heldBinary_ = false;
        return claim;
    };
    while (taken < bytes.size()) {
        const char c = bytes[taken++];
        const size_t at = held_.size();
        held_.push_back(c);
        // The abort is recognised only as the whole held run, so it must begin at a line start.
        if (held_ == kAbortFrame) return Abort(taken);
        if (c == '\r') {
            if (at == kHeaderBytes - 1) return HeaderComplete(taken);
            // A line of text ends at its CR; in a binary run the CR may be
            // one of the file's bytes.
            if (!heldBinary_) return handBack(taken);
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        // Any control or non-ASCII byte marks the run as binary. The 01h a header needs at offset
        // 37 does this too, so later CRs in a header do not end it.
        if (u < 0x20 || u >= 0x7F) heldBinary_ = true;
        if (!HeaderByteFits(at, c)) return handBack(taken);
    }
    // Every byte was taken and is still held, waiting for the rest of a possible header.
    ByteClaim claim;
    claim.taken = taken;
    return claim;
}

ByteClaim AlertReceiver::HeaderComplete(size_t taken) {
    std::string header;
    header.swap(held_);
    heldBinary_ = false;
    ByteClaim claim;
    claim.taken = taken;
    // Recorded before the answer rule, so refused and silent headers also appear in Headers.
    headers_.push_back(header);
    // For example, "0003" at offsets 28-31 and "07" at 38-39 give three blocks for alert 7.
    const int blocks = std::atoi(header.substr(28, 4).c_str());
    const int number = std::atoi(header.substr(38, 2).c_str());
    claim.note = "#header alert " + ZeroPadded(number, 2) + " blocks " + header.substr(28, 4);
    auto rule = wordAnswers_.find("header");
    if (rule != wordAnswers_.end() && rule->second == WordAnswer::Silent) return claim;
    if (rule != wordAnswers_.end() && rule->second == WordAnswer::Refuse) {
        claim.reply = kRefuse;
        return claim;
    }
    claim.reply = kAck;
    alertNumber_ = number;
    blocks_ = blocks;
    // Blocks are numbered from 1. FrameComplete takes the block number from this counter, not from
    // the frame.
    nextBlock_ = 1;
    received_.clear();
    frame_.clear();
    // A header with zero blocks is acknowledged, but nothing is received and no alert is stored.
    receiving_ = blocks > 0;
    return claim;
}

ByteClaim AlertReceiver::Abort(size_t taken) {
    // Drops held bytes, any partial frame and the blocks gathered so far; stored alerts are
    // untouched.
    held_.clear();
    heldBinary_ = false;
    frame_.clear();
    received_.clear();
    receiving_ = false;
    ++aborts_;
    ByteClaim claim;
    claim.taken = taken;
    claim.reply = kAck;
    claim.note = "#abort";
    return claim;
}

ByteClaim AlertReceiver::OfferFrame(std::string_view bytes) {
    // A CR alone between two frames: the wake the engine sends before it
    // sends a frame again.
    if (frame_.empty() && bytes == "\r") {
        ByteClaim claim;
        claim.taken = 1;
        return claim;
    }
    size_t taken = 0;
    while (taken < bytes.size()) {
        frame_.push_back(bytes[taken++]);
        // 04h never stands in a data frame's data: five of them are the abort.
        if (frame_ == kAbortFrame) return Abort(taken);
        // Bytes after the 1032nd stay untaken, for the caller to offer again.
        if (frame_.size() == kFrameBytes) return FrameComplete(taken);
    }
    ByteClaim claim;
    claim.taken = taken;
    return claim;
}

ByteClaim AlertReceiver::FrameComplete(size_t taken) {
    std::string frame;
    frame.swap(frame_);
    const int block = nextBlock_;
    ++frames_;
    ++framesPerBlock_[block];
    const std::string data = frame.substr(0, kBlockBytes);
    // Little-endian: bytes 34h then 12h give 1234h, which must equal the data's byte sum modulo
    // 65536.
    const unsigned sum = static_cast<unsigned char>(frame[1024]) |
                         (static_cast<unsigned>(static_cast<unsigned char>(frame[1025])) << 8);
    // The frame's hex field must match the expected block (block 1 needs "0001"), the last two
    // bytes must be "00", and the data must hold no 04h.
    const bool valid = (ByteSum(data) % 65536) == sum && frame.substr(1026, 4) == FourHex(block) &&
                       frame.substr(1030, 2) == "00" && data.find('\x04') == std::string::npos;
    const bool last = block == blocks_;
    bool accepted = false;
    std::string reply;
    auto& script = blockScripts_[block];
    // A scripted answer replaces the checks. Next and EarlyEnd accept even a bad frame. EarlyEnd
    // on a block that is not the last leaves receiving on, with the next block expected.
    if (!script.empty()) {
        const BlockAnswer answer = script.front();
        script.erase(script.begin());
        switch (answer) {
            case BlockAnswer::Resend:
                reply = "R*\r";
                break;
            case BlockAnswer::Silent:
                break;
            case BlockAnswer::Refuse:
                reply = kRefuse;
                break;
            case BlockAnswer::EarlyEnd:
                accepted = true;
                reply = "E*\r";
                break;
            case BlockAnswer::Next:
                accepted = true;
                reply = "N*\r";
                break;
        }
    } else if (!valid) {
        reply = "R*\r";
    } else {
        accepted = true;
        reply = last ? "E*\r" : "N*\r";
    }
    ByteClaim claim;
    claim.taken = taken;
    claim.note = "#frame " + FourHex(block) + (accepted ? "" : valid ? " not taken" : " bad");
    if (accepted) {
        received_ += data;
        ++nextBlock_;
        // The alert holds blocks × 1024 bytes (3072 for three blocks) and replaces any earlier
        // alert in that slot.
        if (last) {
            alerts_[alertNumber_] = received_;
            received_.clear();
            receiving_ = false;
        }
    }
    if (!reply.empty()) claim.reply = reply + trailingNoise_;
    return claim;
}

ByteClaim AlertReceiver::Quiet() {
    std::lock_guard lock(mutex_);
    ByteClaim claim;
    // A frame cut short is dropped; bytes held at a line start were a line.
    if (receiving_)
        frame_.clear();
    else
        claim.handBack.swap(held_);
    heldBinary_ = false;
    return claim;
}

bool AlertReceiver::Holding() const {
    std::lock_guard lock(mutex_);
    // True while a possible line or a partial frame is waiting for more bytes.
    return !held_.empty() || !frame_.empty();
}

std::shared_ptr<MemoryFamily> InstallAlertReceiverFamily(DeviceSimulator& simulator,
                                                         const std::string& model) {
    // Other models get no receiver, handler or byte claimer.
    if (!TakesAlerts(model)) return nullptr;
    return AlertReceiver::Install(simulator);
}

}  // namespace devsim
