#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// HOTEL.INI in the Windows profile format: [sections] of key=value lines.
// Sections and keys match without regard to case; every write goes to disk at once,
// keeps the keys and comments it does not know, and leaves the file readable by its owner only.
class IniFile {
public:
    // The section of the workstation's own settings (printer, days kept, what a room is called).
    static inline const QString secaoConfig = QStringLiteral("CONFIG");

    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    bool valueExists(const QString &section, const QString &key) const;
    bool sectionExists(const QString &section) const;
    QStringList keys(const QString &section) const;

    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool deleteKey(const QString &section, const QString &key);

    // Reads the file again (another program may have written it).
    void reload();

private:
    struct Line {
        QString key;    // empty for comments and blank lines
        QString value;  // the raw text for comments
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    bool save() const;

    QString m_path;
    std::vector<Section> m_sections;  // the first may have an empty name: lines before any [section]
};
