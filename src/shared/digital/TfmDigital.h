#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The fingerprint service of the logins and of the VIP enrolment: identifies the finger on
// the reader among the fingerprints of a table, verifies it against one fingerprint, or
// enrols it. Callers create it, call one operation and free it; it is not shown. Each
// operation reads the finger through the workstation's reader (LeitorDigital::leitor())
// and writes what happened in Panel1.
class TfmDigital : public QDialog {
    Q_OBJECT
public:
    explicit TfmDigital(QWidget *parent = nullptr);

    // 1:N. Compares the finger with the fingerprints kept in CampoDigital of Tabela and puts
    // the CampoChave of the matching row in Chave (left as it was when none matches). Only the
    // fingerprints of users ("permisso", "digital", "cntpermisso") and of VIP guests
    // ("hospede", "digital", "idhospede") can be searched. True when a row was found.
    bool IdentificaDigital(const QString &Tabela, const QString &CampoDigital, const QString &CampoChave, QString &Chave);
    // 1:1. True only when the finger matches the stored fingerprint (its text).
    bool VerificaDigital(const QString &digital);
    // Enrols the finger: on success its fingerprint text is in Digital.
    bool CadastraDigital();

    // The fingerprint text of the last enrolment (cleared when one starts).
    QString Digital;
    // Whether the user gave up the last reading (rather than the finger failing to match).
    bool leituraCancelada() const { return m_cancelada; }
    // Whether the stored fingerprints of the last identification could not be read (the error
    // was shown): no finger was compared, so none was refused.
    bool leituraFalhou() const { return m_falhou; }

    QLabel *Panel1;        // status line
    QPlainTextEdit *Memo1; // the reader's error description

private:
    bool m_cancelada = false;
    bool m_falhou = false;
};
