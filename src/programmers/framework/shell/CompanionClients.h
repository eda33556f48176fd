#pragma once

#include <cstdint>
#include <optional>

class QComboBox;
class QWidget;

// What the channel frequency dialog needs of the window that opened it.
class ChannelTableClient {
  public:
    virtual ~ChannelTableClient() = default;
    virtual void SetChannelFrequencyConfirmed(bool confirmed) = 0;
    // The wireless value combo refilled with the channels after a Save; null
    // for windows that get no refill.
    virtual QComboBox* ChannelComboToRefill() { return nullptr; }
    // Focused when the dialog closes.
    virtual QWidget* ChannelAssignmentButton() = 0;
};

// A receive band (MHz) the secondary frequencies are checked against: the
// lower limit passes, the upper limit is outside.
struct FrequencyBand {
    double lower;
    double upper;
};

// What the secondary frequencies dialog needs of the window that opened it.
class SecondaryFrequencyClient {
  public:
    virtual ~SecondaryFrequencyClient() = default;
    virtual int16_t SecondaryFrequencyCount() const = 0;
    virtual void SetSecondaryFrequencyCount(int16_t count) = 0;
    // The band to check against; none: no band check.
    virtual std::optional<FrequencyBand> SecondaryFrequencyBand() const { return std::nullopt; }
    // Focused when the dialog closes.
    virtual QWidget* SecondaryFrequenciesButton() = 0;
};
