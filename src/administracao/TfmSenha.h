#pragma once

#include <QDialog>
#include <functional>

class DataSet;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The back office's login: a user enters by login and password, by login and finger (F8), or,
// when config.digitaldireto is "S", by finger alone. With fingerprints on (config.usardigital
// "S"), a user who has a finger stored gives it after the password too. Every refused password
// and every exit from a filled box counts as an attempt; the fourth ends the program, as do
// Esc and Cancel, a finger that does not match the login's and a finger that matches no user.
class TfmSenha : public QDialog {
    Q_OBJECT
public:
    explicit TfmSenha(QWidget *parent = nullptr);

    // Called with the user's row once the login is accepted (the main window hides the
    // items the user has no right to).
    std::function<void(DataSet &usuario)> aplicaDireitos;

    int Tentativas = 0;
    bool usaDigital() const { return m_usaDigital; }
    bool digitalDireta() const { return m_digitalDireta; }

    // The handlers, public so tests can drive them as the keyboard does.
    void edLoginExit();
    void edSenhaExit();
    void edSenhaEnter();
    void btConfirmaClick();
    void btCancelaClick();
    void sbDigitalClick();
    bool ValidaSenha(const QString &login, const QString &senha);
    // The login by finger alone: the user whose stored finger matches the one on the reader.
    void IdentificaUsuario();

    QLineEdit *edLogin;
    QLineEdit *edSenha;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    // False once the program has been told to end (callers stop there).
    bool tentativa();
    bool senhaConfere(const QString &login, const QString &senha) const;
    QString digitalDoUsuario(const QString &login) const;
    // Reads the finger and compares it with the login's stored one. A finger that does not
    // match ends the program; a reading the user gives up leaves the dialog as it was.
    bool dedoConfere(const QString &login);
    // The accepted user: the row in qyPermisso, the rights applied, the dialog closed with OK.
    void entra(const QString &login);
    void encerra();

    QLabel *lbDescricao;
    QGroupBox *GroupBox1;
    QGroupBox *GroupBox3;
    QToolButton *sbDigital;
    QPushButton *btConfirma;
    QPushButton *btCancela;
    bool m_usaDigital = false;
    bool m_digitalDireta = false;
    bool m_encerrando = false;
    bool m_jaExibido = false;
};
