/*
 * Turns one key press into the search box's action: Enter accepts the dialog, Esc rejects it,
 * Left/Up and Right/Down step the result set back and forward. Other events and keys return false,
 * so the caller passes them on.
 */
#include "dialogos/TeclasPesquisa.h"

#include "DataSet.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

bool TeclaDaPesquisa(QEvent *evento, QDialog &dialogo, DataSet &resultados)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        dialogo.accept();
        return true;
    case Qt::Key_Escape:
        dialogo.reject();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        resultados.prior();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        resultados.next();
        return true;
    default:
        return false;
    }
}
