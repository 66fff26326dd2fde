#pragma once

#include "relatorios/parametros/DialogoParametros.h"

// The report dialogs over a period limited to one guest and one room, each chosen through the
// lookup and kept by key (a double click on a name clears it): the advances and the
// consumption statement.
class DialogoHospedeQuarto : public DialogoParametros {
public:
    QDateEdit *DataIni;
    QDateEdit *DataFim;
    QLineEdit *edHospede;
    QPushButton *btHospede;
    QLineEdit *EdQuarto;
    QPushButton *btQuarto;

    int IdHospede = 0;  // 0: every guest
    int IdQuarto = 0;   // 0: every room

protected:
    // How the dialog names and shows its period and its room box.
    struct Aparencia {
        QString tituloPeriodo;
        int diasAntes;
        QString rotuloIni, rotuloFim;
        QString nomeIni, nomeFim;
        QString nomeQuarto;
    };
    DialogoHospedeQuarto(QWidget *parent, const QString &nomeObjeto, const QString &titulo, const Aparencia &aparencia);

    // The limits chosen, as conditions on the columns of the guest's and the room's keys.
    void limita(QStringList &sql, QVariantMap &parametros, const QString &colunaHospede, const QString &colunaQuarto) const;

    Periodo periodo;
};
