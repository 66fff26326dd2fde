#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class DataSetNavigator;
class EditValor;
class ExclusaoComDependentes;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

// The rooms of the house, each in a price class, and for each room its administrative fees,
// which the front desk posts to a stay when the stay is opened. The room's state belongs to
// the front desk and is only shown here; a room that is occupied, being cleaned or reserved
// cannot be deleted.
class TfmQuartos : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmQuartos(QWidget *parent = nullptr);

    // The refusal of the deletion of a room in this state ("A", "O", "R"), in the house's word
    // for a room; empty when the room may be deleted.
    static QString recusaExclusao(const QString &situacao, const QString &palavraQuarto);
    // Whether another room already has this name.
    bool nomeJaCadastrado(const QString &nome) const;

    // Leaving the fee's description: with a text the value comes next; empty, the new fee goes.
    void edDescricaoExit();

    DataSet *qyQuarto;
    DataSet *qyTaxa;
    DataSet *qyPrecoSimples;
    QComboBox *edClassificacao;
    QLineEdit *edNumero;
    QLineEdit *edNome;
    QLineEdit *edPABX;
    QPlainTextEdit *dmbAcessorios;
    QGroupBox *edSituacao;
    QGroupBox *gbTaxas;
    QTableView *DBGrid1;
    QLineEdit *edDescricao;
    EditValor *edValor;
    DataSetNavigator *DBNavigator2;

protected:
    void aposIncluir(DataSet &ds) override;
    void antesDeGravar(DataSet &ds) override;
    void aposExcluir() override;
    void aoFechar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *montaQuarto();
    QGroupBox *montaTaxas();
    void carregaClassificacoes();
    void habilitaTaxasAoAbrir();
    bool editandoQuarto() const;
    QString palavraQuarto() const;
    void qyTaxaAfterInsert(DataSet &ds);
    void qyTaxaBeforePost(DataSet &ds);
    void qyTaxaAfterPost(DataSet &ds);
    void qyTaxaBeforeDelete(DataSet &ds);
    void qyTaxaAfterDelete(DataSet &ds);

    QButtonGroup *m_situacoes;
    ExclusaoComDependentes *m_exclusao;
    QString m_quartoDaTaxaExcluida;
};
