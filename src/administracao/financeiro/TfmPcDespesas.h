#pragma once

#include "Money.h"
#include "cadastros/TfmCadastroPadrao.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class DataSet;
struct DatabaseError;
class EditValor;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The expenses: each posted to a subgroup of the chart of accounts with its date, remark and
// amount, listed (and totalled) from the first day of the previous month on. A new expense dated today or earlier is paid at once through the user's cash box
// (asking first when the settings say so); a later one stays open, an account payable. "&Soma"
// totals the expenses of a period. A paid expense keeps its amount and date and cannot be
// deleted: its payment is in the cash book.
class TfmPcDespesas : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmPcDespesas(QWidget *parent = nullptr);

    void AtualizaDespesas();
    void MostraSituacaoPagamento();
    void Button3Click();  // "...": the subgroup
    void SomaClick();     // "&Soma"
    // The first date the list shows.
    static QDate inicioDaLista();

    // The subgroup lookup (idsubgrupo and description; nothing when cancelled) and the period
    // boxes of "&Soma" (nothing when closed): dialogs by default, scripted by tests.
    struct Subgrupo {
        int id = 0;
        QString descricao;
    };
    std::function<std::optional<Subgrupo>()> escolheSubgrupo;
    std::function<std::optional<QString>(const QString &rotulo, const QString &proposta)> pedeTexto;

    DataSet *qyDespesa;
    QTableView *DBGrid1;
    QLineEdit *EdData;
    QPushButton *Button3;
    QLineEdit *edDescricao;
    QLineEdit *DBEdit2;
    EditValor *edValor;
    QLabel *lbPagamento;
    QLabel *lbDespesas;
    QLabel *lbTotal;
    QPushButton *btSoma;

protected:
    void aposIncluir(DataSet &ds) override;
    void antesDeGravar(DataSet &ds) override;
    void aposBotaoNavegador(int botao) override;
    void aposExcluir() override;  // the totals follow the list
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aposGravar();
    DatabaseError travaAlteracao(DataSet &ds);
    // Asked before a new expense is written: whether it is paid at once, and the cash's opening
    // when the box is closed. The payment is written in the save's own transaction (pagaNoGravar).
    void decidePagamento(DataSet &ds);
    DatabaseError pagaNoGravar(DataSet &ds);
    void saiDaData();
    // "Data inferior a a data de hoje, confirma?" about a date typed; No puts today back.
    bool confirmaDataPassada(const QDate &data);
    bool m_novo = false;
    bool m_paga = false;
    std::optional<Money> m_abertura;
    // The amount and date the row held when its edit began: what the user changed.
    Money m_valorAntes;
    QDate m_dataAntes;
    // The past date the user confirmed on leaving the box: the save does not ask about it again.
    std::optional<QDate> m_dataConfirmada;
};
