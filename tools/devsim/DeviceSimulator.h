#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace devsim {

// What a simulated model answers to identification.
struct ModelProfile {
    std::string model = "KR6285";      // model name: chooses the command families answered
    std::string modelText = "KR6285";  // reply to "?VM"
    std::string firmware = "1.00";     // reply to "?V "
    std::string serial = "00012345";   // reply to "?S" (and "?I")
    // Further query answers: whole line ("?TG", "Z000?") -> value (sent as
    // value + "*" CR).
    std::map<std::string, std::string> queries;
};

// The profile of a known model name ("KR6285", "LQT3355", ...): its
// identification text, firmware, serial, message capacities and schedule
// answers. Any other name gives a default profile with that model text.
ModelProfile ProfileFor(const std::string& model);

// Device commands the simulator answers by the profile's model:
//  - SystemClock: "T" + HHNNSSMMDDYY + "UW" (base stations, alarm input
//    module, gateway);
//  - Time: "PT" + HHNNss or HHNN, Date: "PD" + MMDDYYw (all other models);
//  - Page: "P" + three digits + text (base stations);
//  - Tone: "GT" / "GM" + parameter (PA controllers, speakers, intercoms,
//    message boards, the weekly schedule unit; base stations "GM" only).
// A command of the wrong form or for a model without it is refused ("?99").
enum class Feature { SystemClock, Time, Date, Page, Tone };

// One line the simulator received (without its CR) and when.
struct ReceivedLine {
    std::string text;
    std::chrono::steady_clock::time_point at;
};

// How the simulator answers one command line.
struct ScriptedReply {
    enum class Kind { Answer, Refuse, Silent };
    ScriptedReply(Kind k = Kind::Answer, std::string t = {}) : kind(k), text(std::move(t)) {}
    Kind kind = Kind::Answer;
    std::string text;    // bytes to send (CR not added) for Answer
    int delayMs = 0;     // wait before the first byte
    int splitAt = -1;    // send in two bursts split at this byte
    int burstGapMs = 0;  // gap between the two bursts
    int times = -1;      // how many lines it answers; -1 for ever
    int byteGapUs = 0;   // paced: each byte this many microseconds after the one before
};

// Replies produced by a command handler: zero or more byte chunks.
using Reply = std::optional<std::string>;
// A handler sees every line and may answer it; the first that answers wins.
using CommandHandler = std::function<Reply(const std::string& line)>;

// What a byte claimer does with the bytes offered to it.
struct ByteClaim {
    size_t taken = 0;      // bytes taken from the front of the offer
    std::string reply;     // bytes to send back (unless the device is silent)
    std::string handBack;  // bytes taken earlier that turned out to be a plain line
    std::string note;      // a transcript entry for what was taken ("" for none)
};

// Sees the bytes from the program before they are assembled into lines, so a
// device family can take binary frames that may hold any byte, CR included.
// It runs on the simulator's thread.
class ByteClaimer {
  public:
    virtual ~ByteClaimer() = default;
    // The bytes read, from the first not yet handled; `lineStart` is true
    // when no partial line is being assembled.
    virtual ByteClaim Offer(std::string_view bytes, bool lineStart) = 0;
    // No byte came for a while: bytes held for a frame that never completed.
    virtual ByteClaim Quiet() = 0;
    // Bytes are held for a frame not yet complete.
    virtual bool Holding() const = 0;
};

// Plays a device on a pseudo-terminal. The slave side is published as the
// symlink "comN" in a ports folder; the simulator answers the line protocol
// on its own thread, so it runs while the program waits in its loops.
class DeviceSimulator {
  public:
    explicit DeviceSimulator(ModelProfile profile = {});
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Opens the pty, publishes it as portsFolder/comN and starts answering.
    bool Start(const std::string& portsFolder, int comNumber);
    void Stop();
    std::string SlavePath() const { return slavePath_; }

    // Lines received so far, in order.
    std::vector<ReceivedLine> Transcript() const;
    std::vector<std::string> TranscriptLines() const;
    void ClearTranscript();
    // Waits (in real time) until at least count lines were received.
    bool WaitForLines(size_t count, int timeoutMs) const;

    // Identification and memory.
    void SetProfile(const ModelProfile& profile);
    ModelProfile Profile() const;
    void SetValue(const std::string& key, const std::string& value);
    std::optional<std::string> Value(const std::string& key) const;

    // Scripted answers per exact command line (without CR); they take
    // precedence over the profile and the handlers.
    void Script(const std::string& line, ScriptedReply reply);
    void ClearScripts();
    // Family handlers added by the windows that need them; `first` puts the
    // handler before those added earlier.
    void AddHandler(CommandHandler handler, bool first = false);
    // The family that takes binary frames before line assembly (one at most;
    // null removes it).
    void SetByteClaimer(std::shared_ptr<ByteClaimer> claimer);

    // How the device answers a feature's commands: Answer (accept when the
    // form is right; the default), Refuse ("?99") or Silent.
    void SetFeatureReply(Feature feature, ScriptedReply::Kind kind);
    // The last line of the feature the device accepted (without CR).
    std::optional<std::string> LastAccepted(Feature feature) const;

    // Fault modes.
    void SetSilent(bool silent);
    // Goes silent at the first line equal to this one (left unanswered), as
    // a device that stops answering part-way through a run.
    void SilenceFrom(const std::string& line);
    // Answers noise from the first line equal to this one on (that line
    // included), as SetGarbage does.
    void GarbageFrom(const std::string& line);
    // Closes the master at the first line equal to this one, which gets no
    // answer: a cable pulled part-way through a run.
    void DropLineAt(const std::string& line);
    // Goes silent at the n-th line of the transcript (counted from 1 since it
    // was last cleared; 0: never) and answers nothing from there on, scripted
    // lines and presence wakes included: a device unplugged part-way.
    void SilenceFromLine(int n);
    void SetReplyDelayMs(int ms);
    void SetGarbage(bool garbage);         // answer every line with noise, no CR
    void SetPartialReplies(bool partial);  // answers lose their final CR
    void DropLineAfter(int lines);         // close the master after N lines (0: never)
    void SetRequiredBaud(int baud);        // answer only at this rate (0: any)
    int RequiredBaud() const;
    void SendUnsolicited(const std::string& bytes);

    // The device has work in hand on the line: bytes from the program not
    // yet read or still being handled, bytes held for a frame, or an answer
    // due but not yet sent. An answer delayed on purpose and not yet due,
    // and one already sent, do not count. Tests hold their clock on it, so a
    // simulator thread that a busy machine keeps waiting never looks silent.
    bool LineBusy() const;

    // Holds the simulator's thread still for a while from now, as a busy
    // machine that does not run it would: it neither reads nor answers. It
    // may be called from a handler on that thread.
    void StallForTests(std::chrono::milliseconds duration);

    // The baud rate the program set on the line.
    int CurrentBaud() const;
    bool LineDropped() const;

  private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };
    void Run();
    // A thread the machine does not run for a while (tests stall it).
    void WaitOutStall() const;
    // Makes the thread's poll return (a stop, or bytes queued from outside).
    void WakeRunner();
    void HandleLine(const std::string& line, std::chrono::steady_clock::time_point now);
    // Bytes read from the program: offered to the byte claimer, the rest
    // assembled into lines.
    void Feed(std::string_view bytes, std::chrono::steady_clock::time_point now);
    void AssembleByte(char byte, std::chrono::steady_clock::time_point now);
    void TakeClaim(const ByteClaim& claim, std::chrono::steady_clock::time_point now);
    std::string Answer(const std::string& line);
    std::optional<std::string> AnswerFeature(const std::string& line);
    void Queue(std::string bytes, int delayMs);
    void DropLine();

    // Recursive: a handler running under it may call the public members.
    mutable std::recursive_mutex mutex_;
    ModelProfile profile_;
    std::map<std::string, std::string> memory_;
    std::map<std::string, ScriptedReply> scripts_;
    std::vector<CommandHandler> handlers_;
    std::shared_ptr<ByteClaimer> claimer_;
    std::chrono::steady_clock::time_point lastInputAt_{};
    std::optional<std::chrono::steady_clock::time_point> holdingSince_;
    std::map<Feature, ScriptedReply::Kind> featureReplies_;
    std::map<Feature, std::string> lastAccepted_;
    std::vector<ReceivedLine> transcript_;
    std::vector<Pending> pending_;
    std::string partial_;
    bool silent_ = false;
    std::string silenceFrom_;
    std::string garbageFrom_;
    std::string dropAt_;
    int silenceFromLine_ = 0;
    bool garbage_ = false;
    bool partialReplies_ = false;
    int replyDelayMs_ = 0;
    int dropAfter_ = 0;
    int requiredBaud_ = 0;
    bool dropped_ = false;
    bool lineFull_ = false;  // the last write found no room on the line
    std::atomic<bool> reading_{false};
    std::atomic<std::chrono::steady_clock::rep> stallUntil_{0};

    int master_ = -1;
    int slaveHold_ = -1;
    std::string slavePath_;
    std::string linkPath_;
    std::thread thread_;
    bool running_ = false;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

}  // namespace devsim
