#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What the software reader keeps of one finger: the direction of its ridges on a coarse grid
// and the ridges themselves on a fine one, both free of the light and contrast of the picture.
// Comparing two templates finds the shift at which the directions agree best, then how well
// the ridges lie on each other around it; a small shift of the finger on the sensor or a
// brighter picture keeps the score high, another finger scores near 0.
//
// Stored as bytes (a blob column) or as text (a memo column, base64 of the same bytes).
// A template that is empty or cannot be read (another reader's template) matches nothing.
class FingerprintTemplate {
public:
    static constexpr int gridSize = 32;          // cells per side of the working picture
    static constexpr int cellPixels = 8;         // pixels per side of one cell
    static constexpr int workingSize = gridSize * cellPixels;
    static constexpr int fineSize = 128;         // pixels per side of the ridge picture kept
    static constexpr int maxShiftCells = 6;      // the largest shift searched, in cells (about 19%)
    // Scores from this on count as the same finger. The same picture scores 1, a copy shifted
    // by a fifth of its width, brightened, noisy or saved as JPEG stays above 0.8, and
    // different fingers stay below 0.2.
    static constexpr double matchThreshold = 0.5;

    FingerprintTemplate() = default;

    // The template of a picture; empty when the picture shows no ridges (no finger on the sensor).
    static FingerprintTemplate extract(const QImage &picture);

    static FingerprintTemplate fromBytes(const QByteArray &bytes);
    static FingerprintTemplate fromText(const QString &text);
    QByteArray bytes() const { return m_bytes; }
    QString text() const;
    bool isEmpty() const { return m_bytes.isEmpty(); }

    // How alike two templates are, from 0 (nothing in common) to 1 (the same picture), at the
    // best shift of one against the other. Empty templates score 0.
    double similarity(const FingerprintTemplate &other) const;
    bool matches(const FingerprintTemplate &other) const { return similarity(other) >= matchThreshold; }

private:
    explicit FingerprintTemplate(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    static bool wellFormed(const QByteArray &bytes);

    QByteArray m_bytes;
};
