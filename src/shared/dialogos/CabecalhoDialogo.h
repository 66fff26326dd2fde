#pragma once

#include <QString>

#include <QList>

class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// The header strip of the suite's dialogs: the title label lbDescricao, which callers
// overwrite with their own title, over the suite's banner colours, with the program picture.
struct CabecalhoDialogo {
    QFrame *painel = nullptr;
    QLabel *lbDescricao = nullptr;

    // Builds the strip as a child of the dialog; the caller puts painel at the top of its layout.
    static CabecalhoDialogo monta(QWidget *dialogo, const QString &titulo);

    // A button of a dialog, found by its object name; Enter in the dialog does not press it.
    static QPushButton *botao(QWidget *dialogo, const QString &nome, const QString &texto);
    // Lays the dialog out: the strip on top, the content under it within the margins, and the
    // buttons at the bottom right.
    void dispoe(QWidget *dialogo, QLayout *conteudo, const QList<QPushButton *> &botoes) const;
};
