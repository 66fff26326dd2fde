#pragma once

#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A lookup of the report dialogs: the lookup dialog's column specification, its table and
// search fields, and the column that holds the chosen row's key.
struct PesquisaChave {
    QString colunas;
    QString tabela;
    QString campos;
    QString chave;
};

namespace Pesquisas {
const PesquisaChave &hospedes();
const PesquisaChave &quartos();
const PesquisaChave &mesas();
const PesquisaChave &clientes();
const PesquisaChave &prestadores();
const PesquisaChave &garcons();
} // namespace Pesquisas

// The lookup of a row by key: the chosen row's nome goes into the box and its key into chave;
// false when the user gave up.
bool EscolhePorChave(QWidget *pai, const QString &titulo, const PesquisaChave &pesquisa, QLineEdit *nome, int &chave);

// What every report parameter dialog shares: the caption "Vesquim", the header lbDescricao,
// its groups one under the other, the run button and "&Fechar". The run button is disabled
// while its report runs and enabled again whichever way the report ended. Rows the report is
// limited to are chosen through the lookup and kept by key (a name never reaches a statement);
// a double click on a chosen name goes back to every row.
class DialogoParametros : public QDialog {
    Q_OBJECT
public:
    QLabel *lbDescricao;
    QPushButton *Button2;  // runs the report
    QPushButton *Button1;  // "&Fechar"

    void Button2Click();

protected:
    DialogoParametros(QWidget *parent, const QString &nomeObjeto, const QString &titulo,
                      const QString &textoExecuta = QStringLiteral("&Visualiza"));
    // The report over what the dialog holds.
    virtual void executa() = 0;

    // A group added under the previous ones.
    QGroupBox *novoGrupo(const QString &titulo);
    // A group of two date pickers (dd/MM/yyyy), from today − diasAntes to today, each after
    // its label when it has one.
    struct Periodo {
        QGroupBox *grupo;
        QDateEdit *ini;
        QDateEdit *fim;
    };
    Periodo novoPeriodo(const QString &titulo, int diasAntes, const QString &rotuloIni, const QString &rotuloFim,
                        const QString &nomeIni = QStringLiteral("DataIni"), const QString &nomeFim = QStringLiteral("DataFim"));
    // The days the pickers hold, written in formato for the caption.
    static PeriodoRelatorio periodoDe(const Periodo &periodo, const QString &formato = QStringLiteral("dd/MM/yyyy"));

    // A read-only name box with its "..." (given back in botao) added to the group's row. The
    // lookup (titled with lbDescricao) writes the chosen row's name into the box and its key
    // into chave; a double click writes todos and 0. aoMudar runs after either.
    QLineEdit *novaEscolha(QGroupBox *grupo, const QString &nomeCaixa, const PesquisaChave &pesquisa, int &chave,
                           QPushButton **botao = nullptr, const QString &todos = {}, std::function<void()> aoMudar = {});

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QVBoxLayout *corpo;  // the groups, in order

private:
    struct Limpeza {
        QLineEdit *caixa;
        int *chave;
        QString todos;
        std::function<void()> aoMudar;
    };
    QVector<Limpeza> limpezas;
};
