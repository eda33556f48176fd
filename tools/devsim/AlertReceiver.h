#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

// The custom audio alert memory of a device, written from the wire tables of
// the alert transfer and the memory configuration:
//  - "?MC" answers the configuration: memory size in kilobytes (4 digits)
//    and partition count (2 digits), "409608"; a KR6235 answers its memory
//    size alone in 10 digits, "0000009990";
//  - "PMC" + two digits (00-64) erases every alert and sets the count;
//  - "?RIF" + two digits answers "1" when that alert slot holds an alert,
//    else "0";
//  - "?BR" answers the serial rate code and "PBR" + code sets it (PA
//    controllers below firmware 4.00 only): after "PBR4" the device listens
//    only at 115200 baud, "PBR" + any other code puts it back to the rate
//    it had;
//  - a header frame at a line start (45 bytes: the block count as four
//    digits at 28, 01h at 37, the alert number's two digits at 38-39, CR at
//    44), recognised by that structure however many CRs the file bytes
//    hold, is acknowledged "*" CR; then exactly 1032-byte data frames follow
//    (1024 data bytes, the 16-bit sum low byte first, the block number as
//    four hex digits, "00"), each answered "N*" CR, the last "E*" CR; a
//    frame with a wrong sum or number is asked again with "R*" CR;
//  - the abort frame (five 04h and CR) ends a transfer in either mode and
//    is acknowledged.
// The bytes of each completed alert are kept by alert number.
class AlertReceiver : public MemoryFamily, public ByteClaimer {
  public:
    // What the device does with one data frame when scripted.
    enum class BlockAnswer {
        Resend,    // "R*" CR, the frame not taken
        Silent,    // no answer, the frame not taken
        Refuse,    // "?99" CR, the frame not taken
        EarlyEnd,  // taken, answered "E*" CR although more blocks follow
        Next,      // taken, answered "N*" CR even on the last block
    };
    enum class WordAnswer { Answer, Refuse, Silent };

    AlertReceiver(std::string model, double firmware);

    // Installs the words and the byte claimer on a simulator.
    static std::shared_ptr<AlertReceiver> Install(DeviceSimulator& simulator);

    // The memory configuration "?MC" answers.
    void SetMemory(int kilobytes, int partitions);
    int MemoryKilobytes() const;
    int Partitions() const;
    // How often "PMC" erased the alerts.
    int Erasures() const;
    // The serial rate code "?BR" answers.
    void SetRateCode(const std::string& code);
    std::string RateCode() const;

    // Fault modes of the words ("?MC", "PMC", "?RIF", "?BR", "PBR") and of
    // the header's acknowledgement ("header").
    void SetWordAnswer(const std::string& word, WordAnswer answer);
    // The next `times` frames of block `block` (from 1) get `answer`.
    void ScriptBlock(int block, BlockAnswer answer, int times = 1);
    // Extra bytes sent after each reply to a data frame (noise for the
    // program to discard after a failure).
    void SetTrailingNoise(const std::string& bytes);

    // The alerts held, by alert number; an alert loaded from a memory file
    // without its bytes holds none.
    std::optional<std::string> Alert(int number) const;
    std::vector<int> AlertNumbers() const;
    void MarkAlertPresent(int number);
    // Every header frame received (45 bytes each), the data frames received
    // per block (resends included) and the abort frames.
    std::vector<std::string> Headers() const;
    int FramesOf(int block) const;
    int FramesReceived() const;
    int Aborts() const;
    bool Receiving() const;

    // Memory file: "alertmemory 409608", "alert NN bytes=N sum=S".
    bool LoadMemoryLine(const std::string& line) override;
    std::vector<std::string> MemoryLines() const override;

    // ByteClaimer.
    ByteClaim Offer(std::string_view bytes, bool lineStart) override;
    ByteClaim Quiet() override;
    bool Holding() const override;

  private:
    Reply Word(const std::string& line);
    ByteClaim OfferLine(std::string_view bytes);
    ByteClaim OfferFrame(std::string_view bytes);
    ByteClaim FrameComplete(size_t taken);
    ByteClaim HeaderComplete(size_t taken);
    ByteClaim Abort(size_t taken);
    bool RateWordsAnswered() const;

    mutable std::mutex mutex_;
    DeviceSimulator* simulator_ = nullptr;
    std::string model_;
    double firmware_;
    int memoryKb_ = 4096;  // as it left the factory
    int partitions_ = 8;
    int erasures_ = 0;
    std::string rateCode_ = "2";
    int baudBeforeSwitch_ = 0;
    std::map<std::string, WordAnswer> wordAnswers_;
    std::map<int, std::vector<BlockAnswer>> blockScripts_;
    std::string trailingNoise_;

    // Line mode: bytes held at a line start that may be a header frame.
    std::string held_;
    bool heldBinary_ = false;
    // Frame mode.
    bool receiving_ = false;
    int alertNumber_ = 0;
    int blocks_ = 0;
    int nextBlock_ = 1;
    std::string frame_;
    std::string received_;

    std::map<int, std::string> alerts_;
    std::vector<std::string> headers_;
    std::map<int, int> framesPerBlock_;
    int frames_ = 0;
    int aborts_ = 0;
};

// For the simulator program: the alert receiver of a model that takes
// custom alerts (PA controllers and speakers, intercoms, message boards, the
// data receiver, the KR6285, KR6155 and KR6235), or null.
std::shared_ptr<MemoryFamily> InstallAlertReceiverFamily(DeviceSimulator& simulator,
                                                         const std::string& model);

}  // namespace devsim
