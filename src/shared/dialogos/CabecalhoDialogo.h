#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// The header strip of the suite's dialogs: the title label lbDescricao, which callers
// overwrite with their own title, over the suite's banner colours, with the program picture.
struct CabecalhoDialogo {
    QFrame *painel = nullptr;
    QLabel *lbDescricao = nullptr;

    // Builds the strip as a child of the dialog; the caller puts painel at the top of its layout.
    static CabecalhoDialogo monta(QWidget *dialogo, const QString &titulo);
};
