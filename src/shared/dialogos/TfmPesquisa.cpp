/*
 * A modal lookup over one table. MontaPesquisa checks every name, sets up the grid's columns,
 * finds the table's single primary key, restores the remembered search field and runs the first
 * search. Each edit of the text is turned to upper case and restarts a 100 ms single-shot timer.
 * Timer1Timer then rebuilds and reopens the query, with the typed text bound as a LIKE parameter.
 * Enter reaches Confirma through the event filter or keyPressEvent; Confirma first runs any search
 * still waiting, then accepts only when the result has a current row. Choosing a search field
 * stores its index in the ini file under the table's name.
 */
#include "dialogos/TfmPesquisa.h"

#include "dialogos/CabecalhoDialogo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/ModuloDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Ini section that holds one search-field index per table name; restauraCampoPesquisa reads it and
// ComboBox1Change writes it.
const QString secaoMemoria = QStringLiteral("CCPESQ");

// A function-local static shared by every dialog, starting at linhasPadrao (20). The constructor
// copies it into m_limiteLinhas, so a later setLimitePrograma changes only dialogs built after it.
int &limiteDoPrograma()
{
    static int linhas = TfmPesquisa::linhasPadrao;
    return linhas;
}

// Backticks quote a name in the composed statement; only names that passed nomeValido get here, so
// none holds a backtick.
QString citado(const QString &nome) { return u'`' + nome + u'`'; }

// Null when no data module exists; the remembered search field is then neither read nor written.
IniFile *arquivoIni()
{
    ModuloDados *dados = ModuloDados::atual();
    return dados ? dados->ArqIni.get() : nullptr;
}
} // namespace

// Clamped to at least one row: 0 or -5 both become 1.
void TfmPesquisa::setLimitePrograma(int linhas) { limiteDoPrograma() = qMax(1, linhas); }
int TfmPesquisa::limitePrograma() { return limiteDoPrograma(); }

TfmPesquisa::TfmPesquisa(QWidget *parent) : QDialog(parent), m_limiteLinhas(limiteDoPrograma())
{
    setObjectName(QStringLiteral("fmPesquisa"));
    setWindowTitle(QStringLiteral("Vesquim"));

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Pesquisa"));
    lbDescricao = cabecalho.lbDescricao;

    auto *legendaCampo = new QLabel(QStringLiteral("Campo chave:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(14);
    legendaCampo->setBuddy(ComboBox1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CheckBox1 = new QCheckBox(QStringLiteral("&Pesquisa incremental"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip(QStringLiteral("Marque essa opção para buscar por pedaço de texto do cadastro"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);

    // Read-only, and empty until Timer1Timer gives it a statement.
    qyPesquisa = new DataSet(ModuloDados::conexaoDoPrograma(), {}, this);
    qyPesquisa->setObjectName(QStringLiteral("qyPesquisa"));
    qyPesquisa->setReadOnly(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot: Edit1Change restarts it on each change, so a burst of keystrokes runs one
    // query, 100 ms after the last.
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);

    connect(Timer1, &QTimer::timeout, this, &TfmPesquisa::Timer1Timer);
    // textEdited fires only for user edits and not for setText, so the upper-casing below does not
    // call this lambda again. The caret is put back, limited to the new length.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &digitado) {
        const QString maiusculas = digitado.toUpper();
        if (maiusculas != digitado) {
            const int cursor = Edit1->cursorPosition();
            Edit1->setText(maiusculas);
            Edit1->setCursorPosition(qMin(cursor, int(maiusculas.size())));
        }
    });
    // textChanged also fires for the upper-casing setText, which only restarts the timer once
    // more.
    connect(Edit1, &QLineEdit::textChanged, this, &TfmPesquisa::Edit1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfmPesquisa::CheckBox1Click);
    // activated fires only when the user picks an item, so the clear, addItems and setCurrentIndex
    // done in MontaPesquisa never write to the ini file.
    connect(ComboBox1, &QComboBox::activated, this, &TfmPesquisa::ComboBox1Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfmPesquisa::DBGrid1DblClick);
    // The filter sees Enter, Esc and the arrows before the line edit handles them.
    Edit1->installEventFilter(this);

    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(legendaCampo);
    linhaBusca->addWidget(ComboBox1);
    linhaBusca->addWidget(Edit1, 1);
    linhaBusca->addWidget(CheckBox1);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 10, 10, 10);
    corpo->addLayout(linhaBusca);
    corpo->addWidget(DBGrid1, 1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(640, 460);
    setTabOrder(Edit1, DBGrid1);
    setTabOrder(DBGrid1, ComboBox1);
    setTabOrder(ComboBox1, CheckBox1);
    Edit1->setFocus();
}

bool TfmPesquisa::nomeValido(const QString &nome)
{
    // A letter or underscore followed by up to 63 letters, digits or underscores, so at most 64
    // characters. "descricao" matches; "t.nome", "a b" and "" do not.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return identificador.match(nome).hasMatch();
}

QString TfmPesquisa::padraoLike(const QString &texto, bool emQualquerPosicao)
{
    QString literal = texto;
    // The backslash is escaped first, so the backslashes added before % and _ are not doubled.
    // "50%_A" gives "50\%\_A%" (start of field), or "%50\%\_A%" with emQualquerPosicao.
    literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return emQualquerPosicao ? u'%' + literal + u'%' : literal + u'%';
}

QList<TfmPesquisa::Coluna> TfmPesquisa::leColunas(const QString &colunas)
{
    QList<Coluna> lidas;
    // Empty items are skipped, and missing parts read as empty strings. "codigo" gives an empty
    // title and a hidden column. The flag test looks only at a leading capital S, so "Sim" shows
    // and "s" hides. Only the field is trimmed, not the title.
    for (const QString &item : colunas.split(u',', Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(u':');
        Coluna c;
        c.campo = partes.value(0).trimmed();
        c.titulo = partes.value(1);
        c.visivel = partes.value(2).startsWith(u'S');
        lidas.append(c);
    }
    return lidas;
}

void TfmPesquisa::MontaPesquisa(const QString &Colunas, const QString &tabela, const QString &CamposPesquisa)
{
    ListaCampos.clear();
    m_colunas = leColunas(Colunas);
    QStringList campos;
    // Starts false when there are no columns, so an empty Colunas leaves the dialog unbuilt.
    bool nomesValidos = !m_colunas.isEmpty();
    for (const Coluna &c : std::as_const(m_colunas)) {
        campos << c.campo;
        nomesValidos = nomesValidos && nomeValido(c.campo);
    }
    ListaCampos = campos.join(u',');
    Tabela = tabela.trimmed();

    ComboBox1->clear();
    QStringList camposPesquisa;
    for (const QString &campo : CamposPesquisa.split(u',', Qt::SkipEmptyParts)) {
        camposPesquisa << campo.trimmed();
        nomesValidos = nomesValidos && nomeValido(campo.trimmed());
    }
    ComboBox1->addItems(camposPesquisa);
    // Requires every column name, the table and each search field to pass nomeValido, with at
    // least one search field. Otherwise Timer1Timer runs no query and the grid stays empty.
    m_montada = nomesValidos && nomeValido(Tabela) && !camposPesquisa.isEmpty();
    if (!m_montada)
        qWarning("TfmPesquisa: colunas, tabela ou campos de pesquisa inválidos (%s / %s / %s)", qPrintable(Colunas),
                 qPrintable(tabela), qPrintable(CamposPesquisa));

    QList<DataSetModel::Column> colunasGrade;
    for (const Coluna &c : std::as_const(m_colunas))
        colunasGrade.append({c.campo, c.titulo, {}});
    // The grid gets a model once; a second MontaPesquisa only replaces its columns. Column i of
    // the model is m_colunas[i], which lets setColumnHidden work by the order the caller gave.
    if (auto *modelo = qobject_cast<DataSetModel *>(DBGrid1->model()))
        modelo->setColumns(colunasGrade);
    else
        DataSetModel::attach(DBGrid1, qyPesquisa, colunasGrade);
    for (int i = 0; i < m_colunas.size(); ++i)
        DBGrid1->setColumnHidden(i, !m_colunas.at(i).visivel);

    // Cleared first, so a new table never keeps the old key. Only a single-column primary key
    // whose name passes nomeValido is kept; a composite key or a keyless view leaves it empty, and
    // the search then uses a plain where.
    m_chave.clear();
    if (m_montada) {
        qyPesquisa->setUpdateTable(Tabela);
        QStringList chaves;
        for (const ColumnInfo &c : DataSet::describeTable(qyPesquisa->database(), Tabela))
            if (c.primaryKey)
                chaves << c.name;
        if (chaves.size() == 1 && nomeValido(chaves.first()))
            m_chave = chaves.first();
    }

    // Restored before the first search, so that search already uses the remembered field.
    restauraCampoPesquisa();
    Timer1Timer();
}

void TfmPesquisa::restauraCampoPesquisa()
{
    const IniFile *ini = arquivoIni();
    if (!ini || Tabela.isEmpty())
        return;
    // Reads 0, the first field, when the table has no entry yet.
    const int posicao = ini->readInteger(secaoMemoria, Tabela, 0);
    // A position this caller's list does not have (another caller passes a longer list for
    // the same table) falls back to the first field.
    ComboBox1->setCurrentIndex(posicao >= 0 && posicao < ComboBox1->count() ? posicao : 0);
}

void TfmPesquisa::Timer1Timer()
{
    // Stopping the timer keeps a pending run from repeating this search. Closing and clearing
    // leave an empty result whenever the early return below is taken.
    Timer1->stop();
    qyPesquisa->close();
    qyPesquisa->setSql({});
    if (!m_montada || ComboBox1->currentIndex() < 0)
        return;
    // Table and fields were checked in MontaPesquisa and the combo offers only the caller's fields.
    const QString campo = citado(ComboBox1->currentText());
    const QString tabela = citado(Tabela);
    // With m_limiteLinhas 20 this is " limit 0,20"; a limit of 0 or less still yields one row.
    const QString limite = QStringLiteral(" limit 0,") + QString::number(qMax(1, m_limiteLinhas));
    QStringList selecionados;
    for (const Coluna &c : std::as_const(m_colunas))
        selecionados << QStringLiteral("t.") + citado(c.campo);
    QStringList linhas{QStringLiteral("select ") + selecionados.join(u',') + QStringLiteral(" from ") + tabela + QStringLiteral(" t")};
    // With no text there is no where clause: the first N rows ordered by the chosen field.
    if (!Edit1->text().isEmpty()) {
        qyPesquisa->setParam(QStringLiteral("ppesquisa"), padraoLike(Edit1->text(), CheckBox1->isChecked()));
        const QString condicao = QStringLiteral(" where ") + campo + QStringLiteral(" like :ppesquisa");
        if (m_chave.isEmpty()) {
            linhas << condicao;
        } else {
            // A text searched anywhere in the field cannot use the field's index as a range, so the
            // matching keys are found first on the index alone (which holds field and key) and
            // only the rows shown are read from the table.
            const QString chave = citado(m_chave);
            // For formapagamento searched on descricao, if idformapag is its key and "CA" is typed
            // incrementally, this gives: select t.`idformapag`,t.`descricao` from `formapagamento`
            // t / join (select `idformapag` from `formapagamento` where `descricao` like
            // :ppesquisa order by `descricao` limit 0,20) k on k.`idformapag` = t.`idformapag` /
            // order by t.`descricao` limit 0,20, with :ppesquisa bound to "%CA%".
            linhas << QStringLiteral(" join (select ") + chave + QStringLiteral(" from ") + tabela + condicao
                          + QStringLiteral(" order by ") + campo + limite + QStringLiteral(") k on k.") + chave
                          + QStringLiteral(" = t.") + chave;
        }
    }
    // The outer order and limit apply in every case, so rows always come sorted by the chosen
    // field.
    linhas << QStringLiteral("order by t.") + campo + limite;
    qyPesquisa->setSql(linhas.join(u'\n'));
    qyPesquisa->open();
    DBGrid1->resizeColumnsToContents();
}

void TfmPesquisa::Edit1Change()
{
    // Stop then start restarts the full 100 ms interval, even if the timer was already running.
    Timer1->stop();
    Timer1->start();
}

void TfmPesquisa::CheckBox1Click()
{
    Edit1->setFocus();
    // Toggling between anywhere and start-of-field searches at once, without waiting for the
    // timer.
    Timer1Timer();
}

void TfmPesquisa::ComboBox1Change()
{
    // The index is stored under the table's name, so the next dialog on the same table opens on
    // this field.
    if (IniFile *ini = arquivoIni(); ini && !Tabela.isEmpty())
        ini->writeInteger(secaoMemoria, Tabela, ComboBox1->currentIndex());
    Edit1->setFocus();
}

void TfmPesquisa::DBGrid1DblClick() { Confirma(); }

void TfmPesquisa::Confirma()
{
    // A search still waiting for its timer runs first, so the row chosen is one of what was typed.
    if (Timer1->isActive())
        Timer1Timer();
    // recNo() >= 0 means a current row exists. An empty or closed result rejects, so the caller
    // reads nothing.
    if (qyPesquisa->isOpen() && qyPesquisa->recNo() >= 0)
        accept();
    else
        reject();
}

bool TfmPesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        // Enter and Esc return true, so the line edit never receives them. Esc rejects at once,
        // without running a pending search.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Confirma();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        // The arrows move through the result and still move the caret.
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (qyPesquisa->isOpen())
                qyPesquisa->prior();
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (qyPesquisa->isOpen())
                qyPesquisa->next();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfmPesquisa::keyPressEvent(QKeyEvent *evento)
{
    // Enter from any other control, such as the grid, also goes through Confirma instead of
    // QDialog's default-button handling. Other keys, Esc included, go to QDialog.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Confirma();
        return;
    }
    QDialog::keyPressEvent(evento);
}

QString TfmPesquisa::tituloJanelaPrincipal(const QString &padrao)
{
    // Takes the first top-level widget named fmMain that has a child label named lbDescricao, and
    // returns that label's text. If none is found, padrao is returned.
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->objectName() == QLatin1String("fmMain"))
            if (auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("lbDescricao")))
                return rotulo->text();
    return padrao;
}
