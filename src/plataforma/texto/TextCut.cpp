#include "TextCut.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QValidator>

namespace {

// Characters (code points) in text[from, to).
int charactersIn(const QString &text, qsizetype from, qsizetype to)
{
    int count = 0;
    for (qsizetype i = from; i < to; ++i) {
        // The second half of a pair belongs to the character its first half counted.
        if (!(text.at(i).isLowSurrogate() && i > from && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

// A position that does not fall between the two halves of a character.
qsizetype wholeCharacterStart(const QString &text, qsizetype position)
{
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate() && text.at(position - 1).isHighSurrogate())
        return position - 1;
    return position;
}

// Of a line edit's new text, what was typed or pasted ends at the caret: only what fits of it
// stays, the text after the caret too.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int maximum, QObject *parent) : QValidator(parent), m_maximum(maximum) {}
    void setMaximum(int maximum) { m_maximum = maximum; }

    State validate(QString &input, int &position) const override
    {
        const int excess = characterCount(input) - m_maximum;
        if (excess <= 0)
            return Acceptable;
        const qsizetype caret = wholeCharacterStart(input, qBound(qsizetype(0), qsizetype(position), input.size()));
        const QString typed = input.left(caret);
        const QString kept = cutToCharacters(typed, qMax(0, characterCount(typed) - excess));
        input = cutToCharacters(kept + input.mid(caret), m_maximum);
        position = int(qMin(kept.size(), input.size()));
        return Acceptable;
    }

private:
    int m_maximum;
};

// The memo's counterpart: compares the text with the one before the change to find what was
// typed or pasted, and keeps of it only what fits.
class MemoLimit : public QObject {
public:
    MemoLimit(QPlainTextEdit *memo, int maximum) : QObject(memo), m_memo(memo), m_maximum(maximum)
    {
        m_previous = memo->toPlainText();
        connect(memo, &QPlainTextEdit::textChanged, this, &MemoLimit::apply);
    }
    void setMaximum(int maximum)
    {
        m_maximum = maximum;
        apply();
    }

private:
    void apply()
    {
        if (m_applying)
            return;
        const QString text = m_memo->toPlainText();
        if (m_maximum > 0 && characterCount(text) > m_maximum) {
            const QString before = cutToCharacters(m_previous, m_maximum);
            qsizetype start = 0;
            while (start < before.size() && start < text.size() && before.at(start) == text.at(start))
                ++start;
            start = wholeCharacterStart(text, start);
            qsizetype end = 0;
            while (end < before.size() - start && end < text.size() - start
                   && before.at(before.size() - 1 - end) == text.at(text.size() - 1 - end))
                ++end;
            end = text.size() - wholeCharacterStart(text, text.size() - end);
            if (end > text.size() - start)
                end = text.size() - start;
            const QString head = text.left(start);
            const QString tail = text.right(end);
            const QString inserted = text.mid(start, text.size() - start - end);
            const int room = m_maximum - characterCount(head) - characterCount(tail);
            const QString kept = cutToCharacters(inserted, qMax(0, room));
            const QString cut = cutToCharacters(head + kept + tail, m_maximum);
            m_applying = true;
            m_memo->setPlainText(cut);
            QTextCursor cursor = m_memo->textCursor();
            cursor.setPosition(int(qMin(head.size() + kept.size(), cut.size())));
            m_memo->setTextCursor(cursor);
            m_applying = false;
        }
        m_previous = m_memo->toPlainText();
    }

    QPlainTextEdit *m_memo;
    int m_maximum;
    QString m_previous;
    bool m_applying = false;
};

} // namespace

int characterCount(const QString &text) { return charactersIn(text, 0, text.size()); }

QString cutToCharacters(const QString &text, int characters)
{
    if (characters <= 0)
        return {};
    if (characterCount(text) <= characters)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    int count = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        count += charactersIn(text, cut, next);
        if (count > characters)
            break;
        cut = next;
    }
    return text.left(cut);
}

void limitToCharacters(QLineEdit *edit, int characters)
{
    if (characters <= 0)
        return;
    // The helpers carry no meta-object of their own: they are told apart by their C++ type.
    if (auto *own = dynamic_cast<CharacterLimit *>(const_cast<QValidator *>(edit->validator()))) {
        own->setMaximum(characters);
    } else if (edit->validator() || !edit->inputMask().isEmpty()) {
        edit->setMaxLength(characters);
        return;
    } else {
        edit->setValidator(new CharacterLimit(characters, edit));
    }
    // Room for characters of two units each: the validator, not Qt's count, holds the limit.
    edit->setMaxLength(2 * characters);
}

void limitToCharacters(QPlainTextEdit *memo, int characters)
{
    for (QObject *child : memo->children()) {
        if (auto *limit = dynamic_cast<MemoLimit *>(child)) {
            limit->setMaximum(characters);
            return;
        }
    }
    new MemoLimit(memo, characters);
}
