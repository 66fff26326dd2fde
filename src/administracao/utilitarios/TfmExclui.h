#pragma once

#include "utilitarios/ExclusaoMovimentos.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Exclusão de movimentos": the limit day, the kinds to purge, and the purge; while it runs the
// window shows the rows purged so far under a busy cursor, and the result says how many rows of
// each kind went and how many old stays were kept, and why.
class TfmExclui : public QDialog {
    Q_OBJECT
public:
    explicit TfmExclui(QWidget *parent = nullptr);

    void btConfirmarClick();

    QLineEdit *edData;
    QMap<ExclusaoMovimentos::Tipo, QCheckBox *> opcoes;
    QPushButton *btConfirmar;
    QPushButton *btFechar;
    QLabel *lbProgresso;  // the kind being purged and its rows so far
};
