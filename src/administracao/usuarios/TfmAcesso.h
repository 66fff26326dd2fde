#pragma once

#include "cadastros/TfmCadastroPadrao.h"
#include "Sql.h"

#include <QHash>
#include <QVariant>
#include <optional>

class QCheckBox;
class QTimer;

// The users of the whole suite, on the data module's user query: login, password (kept as a
// hash: a blank box keeps the stored one), optional fingerprint and the 49 rights. The last
// user who may open this window can neither be deleted nor lose that right.
class TfmAcesso : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmAcesso(QWidget *parent = nullptr);

    QLineEdit *edLogin;
    QLineEdit *edSenha;   // never shows the stored value
    QCheckBox *cbTodos;   // "Habilitar/Desabilitar todas as opções"
    QHash<QString, QCheckBox *> direitos;  // by permisso column
    QPushButton *btDigital;  // "&Coletar digital"
    QLabel *lbDigital;
    QTimer *tmPisca;
    bool modoDigital() const { return m_modoDigital; }

    void ExibeSituacaoDigital();
    void ColetaDigital();
    void btDigitalClick();
    void cbTodosClick();

protected:
    void antesDeGravar(DataSet &ds) override;
    void aposIncluir(DataSet &) override;
    void aposBotaoNavegador(int botao) override;
    void aposLocalizar() override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    DatabaseError verificaUltimoAdministrador(DataSet &ds, bool excluindo);
    // Once the row is saved or left: the box empties and the typed password is forgotten.
    void esqueceSenhaDigitada();
    // The row shown has no password stored (a new row included): a blank box keeps none.
    bool semSenhaGuardada() const;
    void atualizaDicaSenha();
    bool m_modoDigital = false;
    // The row's password before a save put the box's hash in it, while that save is pending.
    std::optional<QVariant> m_senhaAntesDaCaixa;
};
