/*
 * Reads and writes ini-style profile files. Reads parse the whole file into sections of key/value
 * entries and cache the parse per path, reparsing only when the file's modification time or size
 * changes. Lookups walk the sections in file order. Writes work on the raw bytes line by line,
 * keeping every untouched line and its ending. The whole new file then goes to FileReplace in one
 * replacement, and the cached parse for that path is dropped.
 */
#include "platform/Profile.h"

#include "platform/FileReplace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace Platform {

namespace {

struct Entry {
    QString key;
    QString value;
};

struct Section {
    QString name;
    QList<Entry> entries;
};

struct ParsedFile {
    QDateTime modified;
    qint64 size = -1;
    QList<Section> sections;
};

// Keyed by the path string as given, so two spellings of one file are cached and parsed
// separately.
QHash<QString, ParsedFile> gCache;

// Only a matching pair is stripped: 'a' gives a, while "a' and a lone " stay as they are.
QString Unquote(QString value) {
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

// The name inside "[name]", or a null string when the line is not a section
// header.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return {};
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool IsComment(const QString& line) {
    return line.trimmed().startsWith(u';');
}

QList<Section> Parse(const QByteArray& bytes) {
    QList<Section> sections;
    const QString text = QString::fromUtf8(bytes);
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        // Comments are tested first, so ";[x]" is never taken for a section header.
        if (IsComment(line)) continue;
        const QString name = SectionName(line);
        if (!name.isNull()) {
            sections.append({name, {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' and key=value lines before the first header are dropped.
        if (eq < 0 || sections.isEmpty()) continue;
        sections.last().entries.append({line.left(eq).trimmed(), Unquote(line.mid(eq + 1))});
    }
    return sections;
}

const ParsedFile* Load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return nullptr;
    auto it = gCache.find(path);
    // The cached parse counts as current only when both the modification time and the size match
    // the file on disk.
    if (it != gCache.end() && it->modified == info.lastModified() && it->size == info.size())
        return &*it;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    ParsedFile parsed;
    parsed.modified = info.lastModified();
    parsed.size = info.size();
    parsed.sections = Parse(file.readAll());
    // The pointer points into gCache, so it must be used before anything inserts into or removes
    // from the hash.
    return &*gCache.insert(path, parsed);
}

QString CutToBuffer(const QString& text, int bufferSize) {
    // With the default 255 the text is cut to 254 characters; a bufferSize of zero or less gives
    // an empty string.
    const int max = bufferSize > 0 ? bufferSize - 1 : 0;
    if (text.size() <= max) return text;
    qsizetype n = max;
    // With max 3 and a surrogate pair at positions 2 and 3, only 2 characters are returned.
    if (n > 0 && text[n - 1].isHighSurrogate()) --n; // never leave half a character behind
    return text.left(n);
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         const QString& path, int bufferSize) {
    if (const ParsedFile* file = Load(path)) {
        for (const Section& s : file->sections) {
            if (!SameName(s.name, section)) continue;
            for (const Entry& e : s.entries)
                if (SameName(e.key, key)) return CutToBuffer(e.value, bufferSize);
            // Only the first section with a matching name is searched; a key in a later duplicate
            // section gives the default.
            break;
        }
    }
    return CutToBuffer(defaultValue.trimmed(), bufferSize);
}

bool WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& path) {
    return WriteProfileStrings(section, {{key, value}}, path);
}

bool WriteProfileStrings(const QString& section, const QList<std::pair<QString, QString>>& values,
                         const QString& path) {
    QByteArray old;
    {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) return false;
            old = file.readAll();
        }
    }
    // Any CRLF in the old file makes every added line end in CRLF; a new or empty file gets "\n".
    const QByteArray eol = old.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");

    // Split into lines that keep their own endings, so untouched lines are
    // written back exactly as they were.
    QList<QByteArray> lines;
    // Each piece keeps its own '\n', and only the last piece may lack one.
    for (qsizetype start = 0; start < old.size();) {
        qsizetype end = old.indexOf('\n', start);
        end = end < 0 ? old.size() : end + 1;
        lines.append(old.mid(start, end - start));
        start = end;
    }
    auto lineText = [&](qsizetype i) {
        QString t = QString::fromUtf8(lines[i]);
        while (t.endsWith(u'\n') || t.endsWith(u'\r'))
            t.chop(1);
        return t;
    };

    for (const auto& [key, value] : values) {
        const QByteArray newLine = (key + u'=' + value).toUtf8() + eol;
        qsizetype sectionLine = -1;
        // Searched again for each key, since an earlier key may have appended this section.
        for (qsizetype i = 0; i < lines.size() && sectionLine < 0; ++i)
            if (!IsComment(lineText(i)) && SameName(SectionName(lineText(i)), section))
                sectionLine = i;

        if (sectionLine < 0) {
            // Ends an unterminated last line first, so the header starts on a line of its own.
            if (!lines.isEmpty() && !lines.last().endsWith('\n')) lines.last().append(eol);
            lines.append(('[' + section + ']').toUtf8() + eol);
            lines.append(newLine);
            continue;
        }
        qsizetype insertAt = sectionLine + 1;
        bool replaced = false;
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            const QString t = lineText(i);
            if (!IsComment(t) && !SectionName(t).isNull()) break;
            const qsizetype eq = t.indexOf(u'=');
            if (!IsComment(t) && eq >= 0 && SameName(t.left(eq).trimmed(), key)) {
                // The replaced line keeps its old ending; the value is written unquoted and
                // untrimmed.
                const QByteArray ending = lines[i].endsWith("\r\n") ? QByteArray("\r\n")
                                          : lines[i].endsWith('\n') ? QByteArray("\n")
                                                                    : QByteArray();
                lines[i] = (key + u'=' + value).toUtf8() + ending;
                replaced = true;
                break;
            }
            // Tracks the line after the section's last non-blank line. In "[a]\nx=1\n\n[b]" a new
            // key goes right after x=1, before the blank line.
            if (!t.trimmed().isEmpty()) insertAt = i + 1;
        }
        if (!replaced) {
            if (insertAt > 0 && !lines[insertAt - 1].endsWith('\n'))
                lines[insertAt - 1].append(eol);
            lines.insert(insertAt, newLine);
        }
    }

    // A file that holds the values already is left alone, so that a settings
    // file nobody may write still takes what it already says.
    const QByteArray bytes = lines.join();
    // An empty or missing old file never matches, so it is always written.
    if (!old.isEmpty() && bytes == old) return true;

    // One replacement for all the keys: the file is whole at every instant.
    if (!FileReplace::Replace({{path, bytes}}).written) return false;
    gCache.remove(path);
    return true;
}

} // namespace Platform
