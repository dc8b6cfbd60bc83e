#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Replaces a set of files as one. Every new content is first written whole to
// a new file beside its target and flushed to disk, and the old contents are
// kept under a second name; then each target is replaced in one step by a
// rename, so that at every instant a target holds its old or its new contents,
// whole. When a replace fails, the targets already replaced get their old
// contents back. A target that is a symbolic link is not replaced itself: the
// file at the end of its chain of links is. A new file gets the mode that the
// umask gives, or that of a file named for it; a replaced file keeps its own.
namespace Platform::FileReplace {

struct Content {
    QString path;
    QByteArray bytes;
    // For a target that does not exist: the file whose mode it gets (the old
    // target, renamed before); none gives the umask's.
    QString modeOf = {};
};

struct Result {
    bool written = false;
    // After a failed replace: the files that hold the old contents of targets
    // that no longer hold them (they could not be put back, or the target was
    // replaced meanwhile). They are the last copies and stay.
    QStringList keptOld;
    // After a failed replace: the files of the replace that could not be
    // removed.
    QStringList leftOver;
    // After a failed replace: the target (as given) that was refused, could
    // not be written or could not be replaced.
    QString failed;
};

// Replaces the targets in the given order; a target that already holds its new
// contents is left alone. An existing target that is not a writable plain file
// is refused before anything is written. After a replace that went through,
// the files that earlier replaces of the same targets left behind (named as
// this writer names its files: the target's name, ".~new" or ".~old", a number;
// a name too long for the folder cut and marked) are removed.
Result Replace(const QList<Content>& files);

// `path` with `tail` added to its name, the name (without `tail`) cut at a
// character boundary where the whole name would not fit the folder's limit.
QString NameWithin(const QString& path, const QString& tail);

// The path a chain of symbolic links finally names (which need not exist); a
// path that is no link as it stands; empty for a chain that loops.
QString ResolveLinks(const QString& path);

// Renames a file (a link itself, not its target) to a name that must be free.
// The step hook is called with `path` first. False when it failed; the
// rename is on disk when it returns true.
bool MoveAside(const QString& path, const QString& to);

// For tests: called with the path of each target just before it is replaced,
// with the path of each file just before MoveAside renames it, and with an
// empty path after the last replace (before the old contents are dropped).
// Returning false makes that step fail. None by default.
using StepHook = std::function<bool(const QString& target)>;
void SetStepHook(StepHook hook);
// For tests: a second name (hard link) for a file fails as on a file system without
// hard links, so that the old contents are kept as copies. Off by default.
void SetNoHardLinks(bool on);

} // namespace Platform::FileReplace
