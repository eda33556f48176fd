#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devsim {

class DeviceSimulator;

// One word of a register device: a query "?" form answered from a cell and a
// set "P" form that stores into it. A word with a parameter of one or two
// digits addresses one cell per parameter ("?C" + n: cell "C" + n; "?ISN" +
// nn: cell "ISN" + nn).
struct RegisterWord {
    std::string read;         // "?SM"; empty: no query form
    std::string write;        // "PSM"; empty: no set form
    std::string cell;         // "SM"
    int width = 0;            // reply width; a set value is cut or padded to it (0: as sent)
    int parameterDigits = 0;  // 0: none; 1 or 2 digits after the word
    double minFirmware = 0;   // refused below (0: always)
    double maxFirmware = 0;   // refused at and above (0: no limit)
    // A text cell: answered blank-padded (or cut) to its width, a set value
    // stored as sent.
    bool text = false;
};

// A word handled by a routine (tests, resets, patches): it sees the line and
// the device and returns the reply bytes ("*\r", "?99\r", "" for none).
struct RegisterAction {
    std::string prefix;
    double minFirmware = 0;
    std::function<std::string(class RegisterDevice& device, const std::string& line)> run;
};

// "PV" + n + d: digit n (from '1') of `cell` becomes d, for n up to `count`;
// the alert levels of the capcodes. Any other form is refused.
RegisterAction DigitPatchAction(const std::string& prefix, const std::string& cell, int count);

// The reset word (exactly `word`) puts every cell back to the factory memory;
// any longer form is refused.
RegisterAction FactoryResetAction(const std::string& word);

// A word acknowledged exactly as given ("QS01"); any longer form is refused.
RegisterAction AcknowledgeAction(const std::string& word);

// The cells of the transmitter tests: whether the carrier test runs ("1")
// or not ("0"); the baud code of the transmitter test running ("" when none).
inline constexpr const char* kCarrierCell = "carrier";
inline constexpr const char* kTxTestCell = "txtest";

// The transmitter tests: "TT" + baud code (5, 1 or 2) + "1" starts the
// transmitter test (the code kept in `txCell`), "TT01" ends it (`txCell`
// emptied); "TT6" starts the carrier test ("1" in `carrierCell`), "TT0" ends
// it ("0"). Any other form is refused.
RegisterAction TransmitterTestAction(const std::string& carrierCell, const std::string& txCell);

// "OC+" / "OC-": the alignment cell "FO" one step up or down, from
// `minFirmware` on. Any other form is refused.
RegisterAction AlignmentStepAction(double minFirmware = 0);

// "PFO" + sign + one character: the alignment cell "FO"; values of 10 and
// more (a letter) are refused below `wideFirmware`.
RegisterAction AlignmentWriteAction(double wideFirmware);

// An indicator test word: `prefix`, `digits` characters from '0' to
// `maxDigit`, then `tail`; acknowledged and kept in `cell`, any other form
// refused.
RegisterAction IndicatorTestAction(const std::string& prefix, size_t digits,
                                   const std::string& tail, char maxDigit, const std::string& cell);

// The alignment on the wire: a sign and one character, "0"-"9" then "A" for
// 10 up to "V" for 31.
int ParseAlignmentCell(const std::string& cell);
std::string FormatAlignmentCell(int value);

// A device that holds its settings in cells addressed by mnemonic, answers
// query forms from them and stores set forms into them, written from a
// device map by hand (never from the program's declarations). Any word can
// be refused, silenced or given a leading character; action words are
// recorded. Attach it with Install; it answers on the simulator's thread.
class RegisterDevice {
  public:
    RegisterDevice(std::vector<RegisterWord> words, std::map<std::string, std::string> factory,
                   std::vector<RegisterAction> actions = {});

    void Install(DeviceSimulator& simulator);

    void SetFirmware(double version);
    double Firmware() const;

    std::string Cell(const std::string& key) const;
    void SetCell(const std::string& key, const std::string& value);
    std::map<std::string, std::string> Memory() const;
    void ResetToFactory();

    // Fault modes per word (the word as written in the map, "?SM", "PSM",
    // "?C" for every capcode, an action's prefix): refused with "?99",
    // silent, or answered with a leading character before the reply.
    void Refuse(const std::string& word, bool refuse = true);
    void Silence(const std::string& word, bool silent = true);
    void LeadingCharacter(const std::string& word, char c);
    // Every word of this device is silent from its k-th line on (0: never).
    void SilenceFromLine(int k);

    // Lines this device answered or was silent to, in order; the lines it
    // refused ("?99").
    std::vector<std::string> Lines() const;
    std::vector<std::string> Refusals() const;

    // Memory as "key=value" lines.
    bool LoadMemory(const std::string& path);
    bool DumpMemory(const std::string& path) const;

    // The reply to one line, or nothing when the line is not this device's.
    std::optional<std::string> Handle(const std::string& line);

  private:
    std::string ReplyFor(const std::string& word, const std::string& value) const;
    const RegisterWord* FindRead(const std::string& line, std::string& cell) const;
    const RegisterWord* FindWrite(const std::string& line, std::string& cell,
                                  std::string& value) const;
    bool Gated(const RegisterWord& w) const;

    mutable std::recursive_mutex mutex_;
    std::vector<RegisterWord> words_;
    std::map<std::string, std::string> factory_;
    std::map<std::string, std::string> cells_;
    std::vector<RegisterAction> actions_;
    double firmware_ = 0;
    std::set<std::string> refused_;
    std::set<std::string> silent_;
    std::map<std::string, char> leading_;
    int silentFrom_ = 0;
    std::vector<std::string> lines_;
    std::vector<std::string> refusals_;
};

}  // namespace devsim
