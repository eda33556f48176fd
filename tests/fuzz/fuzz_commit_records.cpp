// A folder settled with any text at a record's name: another program's file
// never changes, nothing outside the folder changes, and no file of the
// folder ends up with contents that were not there before (nothing is
// written through a record, only moved between the names it may use).

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "FuzzInput.h"
#include "core/ShowMessage.h"
#include "data/FileCommit.h"

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir root;
    static const bool responder = [] {
        SetMessageResponder([](const MessageRequest&) { return MessageAnswer{}; });
        return true;
    }();
    (void)responder;
    FuzzInput input(data, size);
    static const char* const names[] = {"Default.sub.commit", "Default.sub.rollback",
                                        "Default.sgp.commit", "victim.txt.commit"};
    const QString recordName = QString::fromLatin1(names[input.ConsumeIntegralInRange(0, 3)]);
    const QByteArray text = RestBytes(input);

    const QString folder = root.path() + QStringLiteral("/set");
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));
    const auto in = [&](const char* name) { return folder + u'/' + QString::fromLatin1(name); };
    // A replacement of Default.sub killed after its record was written (the
    // staged and held files of token 0123456789abcdef), beside another
    // program's file.
    Write(in("Default.sub"), "S-old");
    Write(in("Default.sub0"), "S-older");
    Write(in("Default.sgp"), "G-old");
    Write(in("victim.txt"), "V");
    Write(in(".orbek-0123456789abcdef-Default.sub.tmp"), "S-new");
    FUZZ_CHECK(QFile::copy(in("Default.sub"), in(".orbek-0123456789abcdef-Default.sub.old")));
    FUZZ_CHECK(QFile::copy(in("Default.sub0"), in(".orbek-0123456789abcdef-Default.sub0.old")));
    Write(root.path() + QStringLiteral("/outside.txt"), "O");
    const QSet<QByteArray> known{"S-old", "S-older", "G-old", "V", "S-new", text};
    Write(folder + u'/' + recordName, text);

    data::SettleFolder(folder);

    FUZZ_CHECK(Read(in("victim.txt")) == "V");
    FUZZ_CHECK(Read(root.path() + QStringLiteral("/outside.txt")) == "O");
    FUZZ_CHECK(QDir(root.path())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                   .size() == 2);
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System)) {
        struct stat st {};
        FUZZ_CHECK(::lstat(QFile::encodeName(folder + u'/' + name).constData(), &st) == 0);
        FUZZ_CHECK(S_ISREG(st.st_mode));
        FUZZ_CHECK(known.contains(Read(folder + u'/' + name)));
    }
    return 0;
}
