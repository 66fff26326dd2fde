/*
 * Keeps an INI file in memory as sections of lines, where each line is a key with its value or raw
 * text kept as read, so comments and blank lines survive a rewrite. Section and key lookups ignore
 * case and return the first match. Each write or delete changes the memory copy and then saves the
 * whole file through QSaveFile.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {
bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

IniFile::IniFile(const QString &path) : m_path(path) { reload(); }

bool IniFile::exists() const { return QFile::exists(m_path); }

void IniFile::reload()
{
    m_sections.clear();
    // This nameless section holds any lines before the first header; findSection never returns it,
    // so those lines are only kept and written back.
    m_sections.push_back({});
    QFile file(m_path);
    // If the file cannot be opened, only the empty nameless section remains and every read gives
    // its default.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            m_sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Blank lines, ';' comments and lines with nothing before '=' keep their raw text under an
        // empty key, so "=x" is kept this way.
        if (line.isEmpty() || line.startsWith(u';') || eq <= 0) {
            m_sections.back().lines.push_back({{}, raw});
            continue;
        }
        // The line is split at the first '=' and both parts are trimmed, so "Porta = 80=x" gives
        // key "Porta" and value "80=x".
        m_sections.back().lines.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (!s.name.isEmpty() && sameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key))
                return l.value;
    return defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key, or text that toInt cannot read such as "12a", gives the default.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key))
                return true;
    return false;
}

bool IniFile::sectionExists(const QString &section) const { return findSection(section) != nullptr; }

QStringList IniFile::keys(const QString &section) const
{
    QStringList result;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                result << l.key;
    return result;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    bool found = false;
    for (Line &l : s->lines)
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            l.value = value;
            found = true;
            break;
        }
    if (!found) {
        // New keys go after the section's last key, before trailing blank lines.
        auto at = s->lines.end();
        // Steps back over blank raw lines, so with lines a=1, blank, blank, the new key lands
        // right after a=1.
        while (at != s->lines.begin() && std::prev(at)->key.isEmpty() && std::prev(at)->value.trimmed().isEmpty())
            --at;
        s->lines.insert(at, {key, value});
    }
    return save();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return true;
    // Every line with the key is removed, not only the first; a missing section saves nothing and
    // returns true.
    std::erase_if(s->lines, [&](const Line &l) { return !l.key.isEmpty() && sameName(l.key, key); });
    return save();
}

bool IniFile::save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QTextStream out(&file);
    for (const Section &s : m_sections) {
        if (!s.name.isEmpty())
            out << '[' << s.name << "]\n";
        for (const Line &l : s.lines) {
            if (l.key.isEmpty())
                out << l.value << '\n';
            else
                out << l.key << '=' << l.value << '\n';
        }
    }
    out.flush();
    // commit replaces the file only if all of it was written; otherwise the old file stays.
    return file.commit();
}
