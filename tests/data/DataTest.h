#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

#include "data/FileLayer.h"
#include "data/Settings.h"
#include "support/ProgramFolderTest.h"

// A fresh program folder with the settings in memory reset, and no file
// fault left behind by a test.
class DataTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gSettings = SettingsRecord{};
        gDataFolder.clear();
        gDatabaseReady = false;
        data::SetFileFaultForTests(nullptr);
    }
    void TearDown() override {
        data::SetFileFaultForTests(nullptr);
        ProgramFolderTest::TearDown();
    }

    QString Path(const QString& relative) const { return Folder() + u'/' + relative; }

    // Makes one step fail with an errno value for paths ending in suffix.
    void FailStep(data::FileStep step, const QString& suffix, int error) {
        data::SetFileFaultForTests([=](data::FileStep s, const QString& path) {
            return s == step && path.endsWith(suffix) ? error : 0;
        });
    }
};

// Builds the bytes of a record by hand, field by field at stated offsets, so
// a layout is checked against the documented offsets and not against the
// codec's own writer.
class Fixture {
  public:
    explicit Fixture(int length) : bytes_(length, '\0') {}
    Fixture& I16(int at, int16_t v) { return Le(at, uint16_t(v), 2); }
    Fixture& I32(int at, int32_t v) { return Le(at, uint32_t(v), 4); }
    Fixture& U8(int at, uint8_t v) { return Le(at, v, 1); }
    Fixture& Bool(int at, bool v) { return I16(at, v ? -1 : 0); }
    Fixture& Date(int at, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Le(at, bits, 8);
    }
    // Text blank-padded to width.
    Fixture& Text(int at, const char* text, int width) {
        QByteArray t(text);
        t = t.leftJustified(width, ' ', true);
        bytes_.replace(at, width, t);
        return *this;
    }
    const QByteArray& Bytes() const { return bytes_; }

  private:
    Fixture& Le(int at, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    QByteArray bytes_;
};

// Writes bytes as a whole file (creating its folder).
bool WriteTestFile(const QString& path, const QByteArray& bytes);
QByteArray ReadTestFile(const QString& path);
