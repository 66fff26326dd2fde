#pragma once

#include "financeiro/JanelaPeriodo.h"

class DataSet;
class QComboBox;
class QPushButton;

// What the daily and the general cash viewers share: the period (yesterday to today at first),
// the operator list ("TODOS" and every login), the grid of cash rows drawn as the cash books
// are, "&Visualiza", and the audit row of entering the viewer. The rows are read by the
// period's index in time order, the key breaking ties.
class VisorCaixa : public JanelaPeriodo {
    Q_OBJECT
public:
    QComboBox *cbOperador;
    DataSet *consulta;
    QPushButton *btVisualiza;

    // The login chosen; empty for "TODOS" or no choice.
    QString operador() const;

protected:
    // tabela: "caixa" or "caixageral"; colunaNumero: the key shown first ("idcaixa"...).
    VisorCaixa(const QString &titulo, const QString &tabela, const QString &chave, const QString &textoAuditoria, QWidget *parent);
    // Reads the rows of the period and operator, with a further condition (and its parameter)
    // when given; the cursor goes to the last row. False when the period or the rows could not be
    // read (the total then says it was not read).
    bool carrega(const QString &condicao = {}, const QString &parametro = {}, const QVariant &valor = {});
    // Called by each viewer's constructor once its own parts are in place.
    void inicia();

private:
    QString m_tabela;
    QString m_chave;
    QString m_textoAuditoria;
};
