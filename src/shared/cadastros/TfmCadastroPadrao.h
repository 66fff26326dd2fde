#pragma once

#include "DataSet.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class DataSet;
class DataSetNavigator;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The back office's registry window, written once: a header with the registry's title, the
// fields the registry adds, the navigator, "&Localizar" and "&Fechar". It opens the registry's
// query with the shared error handlers, checks the insert and delete rights, confirms each
// deletion, reports required fields in the suite's words, finds one record through the lookup
// dialog, audits deletions where the registry does, and asks to save a pending edit on closing.
// Each registry states only what differs.
class TfmCadastroPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TfmCadastroPadrao(const QString &titulo, QWidget *parent = nullptr);
    // Gives a query that outlives the form (the data module's) its own events back.
    ~TfmCadastroPadrao() override;

    struct Opcoes {
        bool instalaTratadores = true;  // the data module's queries carry them already
        bool verificaDireitos = true;   // insert and delete rights
        bool confirmaExclusao = true;   // "Eliminar o Registro?"
        // False for the data module's queries, whose own events already check, confirm and reload.
        bool eventosDeExclusao = true;
    };
    // The registry's query; sqlLista reads the whole list again (after a deletion).
    void defineConsulta(DataSet *consulta, const QString &sqlLista, Opcoes opcoes);
    void defineConsulta(DataSet *consulta, const QString &sqlLista) { defineConsulta(consulta, sqlLista, Opcoes{}); }
    DataSet *consulta() const { return m_consulta; }
    // Another query of the form that writes a table (a detail list, a second table): it reports
    // the database's refusals in the suite's words as the registry's query does.
    void adicionaConsulta(DataSet *outra);
    // Another query whose pending edit is asked about on closing, before the registry's own
    // (a detail row typed under its registry row, which is still there to post it to).
    void confirmaAoFechar(DataSet *outra);
    // The navigator's edit button, for registries whose rows are changed on purpose only.
    void mostraBotaoEditar();

    // "&Localizar": the lookup dialog's columns, table and search fields; on OK the query is
    // opened on the one chosen row (sqlUmRegistro with :parametro := the chosen campoChave), or,
    // with posicionaNaLista, the whole list stays and the cursor moves to that row.
    struct Localizar {
        QString colunas;
        QString tabela;
        QString camposPesquisa;
        QString campoChave;
        QString sqlUmRegistro;
        QString parametro;
        bool posicionaNaLista = false;
        // The lookup dialog's title; the registry's own by default.
        QString titulo;
    };
    void defineLocalizar(Localizar localizar);

    // Code 16 after a deletion, with the text made from the row that is being deleted.
    void auditaExclusao(std::function<QString(DataSet &)> texto);

    // Before a post, an empty field gives the message and stops the post with nothing written:
    // the row stays in its edit, every box as typed, and the focus goes to the widget (or to
    // foco, where the field is filled through another control). quando limits the check.
    void exigeAoGravar(QWidget *widget, const QString &campo, const QString &mensagem, std::function<bool()> quando = {},
                       QWidget *foco = nullptr);
    // Leaving the box empty gives the message and puts the focus back (nothing is discarded).
    // With preenchida, leaving caixa checks that other box instead and puts the focus there.
    void exigeAoSair(QLineEdit *caixa, const QString &mensagem, std::function<bool()> quando = {},
                     QLineEdit *preenchida = nullptr);
    // Leaving the widget while recusa() holds gives the message (caption "Aviso") and puts the
    // focus on foco (the widget itself by default).
    void verificaAoSair(QWidget *widget, const QString &mensagem, std::function<bool()> recusa, QWidget *foco = nullptr);

    // A list over another table's open query (one item per row showing campoMostrado) whose
    // choice stores that row's campoChave in the registry's campo.
    void ligaLista(QComboBox *lista, DataSet *consultaLista, const QString &campoMostrado, const QString &campoChave,
                   const QString &campo);
    // A labelled field in the registry's body.
    void adicionaCampo(const QString &rotulo, QWidget *widget);
    void adicionaLinha(QWidget *widget);
    // Opens the query on its whole list (the show handler of the registries); a query of the
    // data module that is open already is read again, so the form starts from the table's rows.
    virtual bool abre();

    virtual void Button2Click();  // "&Localizar"
    virtual void Button1Click();  // "&Fechar"

    QLabel *lbDescricao;
    DataSetNavigator *DBNavigator1;
    QPushButton *Button2;
    QPushButton *Button1;

    // The close box and Esc close the form as "&Fechar" does.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // After the lookup dialog found a row (the city display reads itself again, for example).
    virtual void aposLocalizar() {}
    // The registry's own checks before a post, after the required fields (throw Abort to stop).
    virtual void antesDeGravar(DataSet &) {}
    // After a new row was started: the registry's defaults and the focus on its first field.
    virtual void aposIncluir(DataSet &) {}
    // After the navigator's post button saved the row (not after a refused or discarded post).
    virtual void aposGravarPeloNavegador(DataSet &) {}
    // After any navigator button did its work.
    virtual void aposBotaoNavegador(int /*DataSetNavigator::Button*/) {}
    // After a deletion and the list read again.
    virtual void aposExcluir() {}
    // The registry's closing step, after the pending edits were saved or dropped.
    virtual void aoFechar() {}
    // Stops the post of a row the registry refuses: the row stays in its edit with what was
    // typed, the focus goes to the box to fill (its tab page brought forward).
    [[noreturn]] void recusaGravacao(QWidget *foco);
    // Stops the post of a new row with nothing typed in it: the row goes, the rows are read
    // again and the focus goes to the widget.
    [[noreturn]] void descartaLinhaVazia(QWidget *foco);

    QFormLayout *campos;

private:
    struct Exigencia {
        QWidget *widget;
        QString campo;
        QString mensagem;
        std::function<bool()> quando;
        QWidget *foco;
    };
    struct VerificacaoAoSair {
        QWidget *widget;
        QString mensagem;
        std::function<bool()> recusa;
        QWidget *foco;
    };
    void verificaExigencias();
    // A query that outlives the form (the data module's), which other windows use too.
    bool compartilhada() const;
    // False when a pending edit's save was refused: the form stays open.
    bool fecha();

    DataSet *m_consulta = nullptr;
    QString m_sqlLista;
    Opcoes m_opcoes;
    struct EventosAnteriores {
        std::function<void(DataSet &)> beforeInsert, afterInsert, beforeDelete, afterDelete, beforePost, afterPost;
        DataSet::ErrorEvent onPostError, onDeleteError;
    } m_eventosAnteriores;
    QString m_sqlOriginal;
    std::optional<Localizar> m_localizar;
    std::function<QString(DataSet &)> m_textoAuditoria;
    QString m_auditoriaPendente;
    std::vector<Exigencia> m_aoGravar;
    std::vector<VerificacaoAoSair> m_aoSair;
    std::vector<QPointer<DataSet>> m_confirmaAoFechar;
    bool m_fechando = false;
    bool m_verificandoSaida = false;
    bool m_gravou = false;
};
