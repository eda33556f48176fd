#pragma once

// File work run in a child process that is killed at a chosen file step, as
// a crash or a power cut would end the program there.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "data/FileLayer.h"
#include "data/FileSet.h"

// How the child ends: killed, with every file as its steps left it; or in a
// power cut, where what was written to a file since its last sync is lost
// as well (the file is left empty) while its name stays.
enum class Ending { Kill, PowerCut };

inline const char* EndingName(Ending ending) {
    return ending == Ending::Kill ? "kill" : "power cut";
}

// The file steps work takes, in order, with their paths (run here).
inline std::vector<std::pair<data::FileStep, QString>> FileStepsOf(
    const std::function<void()>& work) {
    std::vector<std::pair<data::FileStep, QString>> steps;
    data::SetFileFaultForTests([&steps](data::FileStep step, const QString& path) {
        steps.emplace_back(step, path);
        return 0;
    });
    work();
    data::SetFileFaultForTests(nullptr);
    return steps;
}

// Runs work in a child process that kills itself (SIGKILL) just before its
// file step number `step` (from 1); a step past the last lets it finish.
// True when the child was killed.
inline bool RunKilledAt(int step, Ending ending, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int seen = 0;
        std::set<QString> unsynced;
        data::SetFileFaultForTests([&](data::FileStep s, const QString& path) {
            if (++seen == step) {
                if (ending == Ending::PowerCut)
                    for (const QString& p : unsynced) {
                        [[maybe_unused]] const int cut =
                            ::truncate(QFile::encodeName(p).constData(), 0);
                    }
                ::kill(::getpid(), SIGKILL);
            }
            if (s == data::FileStep::Write) unsynced.insert(path);
            if (s == data::FileStep::Flush) unsynced.erase(path);
            return 0;
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// "Rename of Default.sgp.new" for a trace.
inline QString StepText(const std::pair<data::FileStep, QString>& step) {
    static const char* const names[] = {"open",   "read",   "write",       "flush",
                                        "rename", "remove", "make folder", "link"};
    const QString& path = step.second;
    return QString::fromLatin1(names[int(step.first)]) + QStringLiteral(" of ") +
           path.mid(path.lastIndexOf(u'/') + 1);
}

// The number (from 1) of the first step of a kind on a path ending in
// suffix; 0 when there is none.
inline int StepNumber(const std::vector<std::pair<data::FileStep, QString>>& steps,
                      data::FileStep kind, const QString& suffix) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].first == kind && steps[i].second.endsWith(suffix)) return int(i) + 1;
    return 0;
}

// A download's replacement of three files (paths 0 to 2, their backups 3
// to 5) by the contents that contents holds for them.
inline std::vector<data::FileReplacement> DownloadReplacement(
    const QStringList& paths, const std::vector<QByteArray>& contents) {
    return {{paths[0], contents[0], paths[3]},
            {paths[1], contents[1], paths[4]},
            {paths[2], contents[2], paths[5]}};
}
