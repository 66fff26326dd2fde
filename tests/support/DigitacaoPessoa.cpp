#include "DigitacaoPessoa.h"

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
    return QTest::qWaitForWindowActive(janela);
}

void tab()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    QTest::keyPress(foco, Qt::Key_Tab);
    if (QWidget *seguinte = QApplication::focusWidget())
        QTest::keyRelease(seguinte, Qt::Key_Tab);
}

void digitaNoFoco(const QString &teclas)
{
    if (QWidget *foco = QApplication::focusWidget())
        QTest::keyClicks(foco, teclas);
    tab();
}

void mostraPagina(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()))
            if (const int pagina = abas->indexOf(w); pagina >= 0)
                abas->setCurrentIndex(pagina);
}

void digita(QWidget *edit, const QString &teclas)
{
    ativaJanela(edit);
    mostraPagina(edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, teclas);
    tab();
}

} // namespace DigitacaoPessoa
