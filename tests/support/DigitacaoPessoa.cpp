/*
 * Simulates a person typing on shown widgets: it activates the window, brings the widget's tab
 * pages forward, clicks the widget, then sends keys one at a time. Each key is followed by a check
 * of the ScriptedMessages box count, so typing halts as soon as a box appears. The public entry
 * points differ only in the key sent after the click and in whether Tab follows.
 */
#include "DigitacaoPessoa.h"

#include "ScriptedMessages.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace DigitacaoPessoa {

bool ativaJanela(QWidget *edit)
{
    QWidget *janela = edit->window();
    if (!janela->isVisible())
        janela->show();
    janela->activateWindow();
    // Returns false if the window did not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(janela);
}

void tab()
{
    QWidget *foco = QApplication::focusWidget();
    // With no focused widget there is nowhere to send Tab, so nothing is sent.
    if (!foco)
        return;
    QTest::keyPress(foco, Qt::Key_Tab);
    // The release goes to whichever widget took the focus on the press.
    if (QWidget *seguinte = QApplication::focusWidget())
        QTest::keyRelease(seguinte, Qt::Key_Tab);
}

void teclas(QWidget *widget, const QString &teclas)
{
    // Boxes already shown before typing do not stop it; only a new one does.
    const std::size_t caixas = ScriptedMessages::current().boxes().size();
    for (const QChar tecla : teclas) {
        QTest::keyClicks(widget, QString(tecla));
        if (ScriptedMessages::current().boxes().size() != caixas)
            return;
    }
}

void digitaNoFoco(const QString &teclas)
{
    if (QWidget *foco = QApplication::focusWidget())
        DigitacaoPessoa::teclas(foco, teclas);
    tab();
}

void mostraPagina(QWidget *widget)
{
    // A page's parent is the tab widget's internal stack, so its grandparent is the QTabWidget.
    // Walking up the parents brings forward every enclosing tab, nested ones included.
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()))
            if (const int pagina = abas->indexOf(w); pagina >= 0)
                abas->setCurrentIndex(pagina);
}

namespace {
// The edit's window active, its page forward, a click in the middle of the edit.
void clica(QWidget *edit)
{
    ativaJanela(edit);
    mostraPagina(edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
}
} // namespace

void digita(QWidget *edit, const QString &teclas)
{
    clica(edit);
    // Selects the current contents so the typed keys replace them.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    DigitacaoPessoa::teclas(edit, teclas);
    tab();
}

void noFim(QWidget *edit, const QString &teclas)
{
    clica(edit);
    QTest::keyClick(edit, Qt::Key_End);
    DigitacaoPessoa::teclas(edit, teclas);
    tab();
}

void sobrescreve(QWidget *edit, const QString &teclas)
{
    clica(edit);
    QTest::keyClick(edit, Qt::Key_Home);
    // No Tab here, so the focus stays in the edit.
    DigitacaoPessoa::teclas(edit, teclas);
}

} // namespace DigitacaoPessoa
