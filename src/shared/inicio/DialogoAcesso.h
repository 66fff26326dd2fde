#pragma once

#include <QDialog>
#include <optional>

class DataSet;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The login dialog every program shows: a user enters by login and password, by login and
// finger (F8), or, when config.digitaldireto is "S", by finger alone. One attempt counter
// counts every exit from a filled login box, every refused password (Enter in the password
// box included) and, where the program says so, every exit from a filled password box; the
// fourth counted event ends the program, as do Esc and Cancel, a finger that does not match
// the login's and a finger that matches no user. The current login is set only once a
// check succeeds. Each program's TfmSenha says what "&OK" asks and what follows the entry.
class DialogoAcesso : public QDialog {
    Q_OBJECT
public:
    explicit DialogoAcesso(QWidget *parent = nullptr);

    int Tentativas = 0;
    bool usaDigital() const { return m_usaDigital; }
    bool digitalDireta() const { return m_digitalDireta; }

    // The handlers, public so tests can drive them as the keyboard does.
    void edLoginExit();
    void edSenhaExit();
    void edSenhaEnter();
    // "&OK": with fingerprints on (config.usardigital "S") the typed login's finger stands in
    // for the password (a finger that does not match ends the program); otherwise the pair
    // (login, password) is checked. Programs that ask for more override it.
    virtual void btConfirmaClick();
    void btCancelaClick();
    void sbDigitalClick();
    // The check of one login and password; a refusal shows "Senha inválida!" and counts.
    bool ValidaSenha(const QString &login, const QString &senha);
    // The login by finger alone: the user whose stored finger matches the one on the reader.
    void IdentificaUsuario();

    // The supervisor check: a user who passes is only reported (loginAutorizado); the
    // workstation's login and rights stay as they were. Cancel, a refused finger or too many
    // attempts close the dialog with Cancel instead of ending the program.
    void setSomenteAutoriza(bool somente) { m_somenteAutoriza = somente; }
    QString loginAutorizado() const { return m_loginAutorizado; }

    QLineEdit *edLogin;
    QLineEdit *edSenha;

protected:
    // Whether leaving a filled login box counts as an attempt and says when the login is unknown.
    void setVerificaSaidaDoLogin(bool verifica) { m_verificaSaidaDoLogin = verifica; }
    // The right (a permisso column, exactly "S") without which no route lets the user in:
    // "Você não tem acesso para acessar esse módulo!" after the password or the finger passed.
    void setDireitoExigido(const QString &direito) { m_direitoExigido = direito; }
    // Whether leaving a filled password box counts as an attempt and checks the password.
    void setContaSaidaDaSenha(bool conta) { m_contaSaidaDaSenha = conta; }
    // Called with the user's row in qyPermisso once the login is accepted, before the dialog closes.
    virtual void entrou(DataSet &usuario);

    bool encerrando() const { return m_encerrando; }
    // What a check of a typed login and password found. NaoLida: the stored password or the
    // login's refusals could not be read (the error was shown), so nothing was checked or
    // refused and no attempt counts. Aguarda: refusals before, in any program or run, make the
    // login wait (said; no check made). A refusal is recorded, and so counted everywhere, by the
    // login as stored when a user has it; a password that passes gives that stored login.
    enum class Conferencia { Confere, Recusada, Aguarda, NaoLida };
    Conferencia confereSenha(const QString &digitado, const QString &senha, QString *login = nullptr);
    // What a program asks of the user once the password passed, before entering: true lets in.
    virtual bool confirmaAposSenha(const QString &login);
    std::optional<QString> digitalDoUsuario(const QString &login) const;
    // The words of a refused login or password: texto, or, when the box cut a login kept longer
    // from before and senha is that login's password, what its user must do.
    QString recusa(const QString &texto, const QString &senha = {}) const;
    // Reads the finger and compares it with the login's stored one. A finger that does not
    // match ends the program; a reading the user gives up leaves the dialog as it was.
    bool dedoConfere(const QString &login);
    // The accepted user: LoginAtual, the row in qyPermisso, entrou(), the dialog closed with OK.
    // False (after the refusal) when the user lacks the program's right.
    bool entra(const QString &login);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    // False once the program has been told to end (callers stop there).
    bool tentativa();
    void encerra();

    QLabel *lbDescricao;
    QGroupBox *GroupBox1;
    QGroupBox *GroupBox3;
    QToolButton *sbDigital;
    QPushButton *btConfirma;
    QPushButton *btCancela;
    bool m_usaDigital = false;
    bool m_somenteAutoriza = false;
    QString m_loginAutorizado;
    bool m_digitalDireta = false;
    bool m_contaSaidaDaSenha = false;
    bool m_verificaSaidaDoLogin = true;
    QString m_direitoExigido;
    bool m_identificando = false;
    bool m_encerrando = false;
    bool m_jaExibido = false;
};
