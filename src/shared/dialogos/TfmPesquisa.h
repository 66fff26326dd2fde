#pragma once

#include <QDialog>
#include <QStringList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

// The suite's one search dialog. The caller creates it, calls MontaPesquisa with the columns,
// the table and the searchable fields, copies its own title into lbDescricao, shows it modally
// and, on OK, reads the chosen row's fields from qyPesquisa (its current row), then frees it.
//
// Columns: "field:title:flag" items joined by ","; flag "S" shows the column, any other letter
// keeps it hidden (keys) but selected. The search column last chosen for a table is kept in
// HOTEL.INI [CCPESQ] under the table's name, for every caller that searches that table.
// Table and fields come from the caller's code, never from typed text; the typed text only
// ever reaches the server as a bound LIKE pattern.
class TfmPesquisa : public QDialog {
    Q_OBJECT
public:
    static constexpr int linhasPadrao = 20;

    explicit TfmPesquisa(QWidget *parent = nullptr);

    // The header of the program's main window ("Módulo Operação"): a lookup opened from a
    // dialog takes it as its title. `padrao` when no main window is shown.
    static QString tituloJanelaPrincipal(const QString &padrao);

    // Rows per search of every dialog the program opens from now on (the front desk shows 50).
    static void setLimitePrograma(int linhas);
    static int limitePrograma();
    // Rows per search of this dialog.
    void setLimiteLinhas(int linhas) { m_limiteLinhas = linhas; }
    int limiteLinhas() const { return m_limiteLinhas; }

    // Builds the columns, the select list and the search fields, restores the remembered
    // search column and runs the first search.
    void MontaPesquisa(const QString &Colunas, const QString &Tabela, const QString &CamposPesquisa);

    QString ListaCampos;  // every field of the columns, hidden ones included, joined by ","
    QString Tabela;

    QLabel *lbDescricao;
    QComboBox *ComboBox1;  // the search column
    QLineEdit *Edit1;      // the search text, upper case
    QCheckBox *CheckBox1;  // "&Pesquisa incremental": anywhere in the field, else at its start
    QTableView *DBGrid1;
    DataSet *qyPesquisa;
    QTimer *Timer1;        // runs the search 100 ms after the last change of the text

    // The search (the timer's handler).
    void Timer1Timer();
    // Handlers of the controls.
    void Edit1Change();
    void CheckBox1Click();
    void ComboBox1Change();
    void DBGrid1DblClick();
    // Enter in the search box or on the grid: OK with a chosen row; with no row there is
    // nothing to choose and the dialog closes as cancelled.
    void Confirma();

    // The LIKE pattern of a search text: "%", "_" and "\" stand for themselves.
    static QString padraoLike(const QString &texto, bool emQualquerPosicao);
    // A table or column name the dialog will compose into its statement.
    static bool nomeValido(const QString &nome);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    struct Coluna {
        QString campo;
        QString titulo;
        bool visivel = false;
    };
    static QList<Coluna> leColunas(const QString &colunas);
    void restauraCampoPesquisa();

    QList<Coluna> m_colunas;
    bool m_montada = false;  // the caller's table and fields are all usable names
    QString m_chave;         // the table's one-column primary key; empty for other tables and views
    int m_limiteLinhas;
};
