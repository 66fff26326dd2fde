/*
 * Edits the hotel's settings row, "select * from config" held in qyConfig, across five tabs, or in
 * database mode edits only the connection fields kept in HOTEL.INI's BANCO section. The
 * constructor settles the mode, opens and edits the row only in full mode, builds the tabs, then
 * fills either the connection edits or the full-mode controls. The control factories bind each
 * widget to a qyConfig column through FieldBinding and its relatives, so most edits write the row
 * directly. Confirming runs every check, then posts the row and writes the printer port to
 * HOTEL.INI. Closing asks whether to save an edited row. In database mode the settings tabs are
 * never built and qyConfig is never opened, so every full-mode handler returns at once in that
 * mode.
 */
#include "inicio/TfmConfig.h"

#include "cadastros/CampoDecimal.h"
#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "dialogos/EditValor.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "RefusedBox.h"
#include "inicio/TdmzDados.h"
#include "TextCut.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The HOTEL.INI section that holds the connection keys Database, HostName, Password, User and
// Porta.
const QString secaoBanco = QStringLiteral("BANCO");
constexpr int tamanhoMensagem = 240;  // config.mensagem

// Setting a buddy makes the label's mnemonic move focus to the partner; without a partner the
// label is only text.
QLabel *rotulo(const QString &texto, QWidget *parceiro = nullptr)
{
    auto *l = new QLabel(texto);
    if (parceiro)
        l->setBuddy(parceiro);
    return l;
}

// The group box takes the layout as its own, so the caller passes a new layout and does not reuse
// it.
QGroupBox *grupo(const QString &titulo, QLayout *conteudo)
{
    auto *g = new QGroupBox(titulo);
    g->setLayout(conteudo);
    return g;
}

} // namespace

// --------------------------------------------------------------------------- texts of the edits

std::optional<QString> TfmConfig::horaDoTexto(const QString &texto)
{
    // The input mask fills blank places with '_', so an untouched edit reads "__:__". Removing '_'
    // and spaces leaves ":", which counts as no hour: an empty string, not a refusal.
    QString limpo = texto;
    limpo.remove(u'_').remove(u' ');
    if (limpo.isEmpty() || limpo == QLatin1String(":"))
        return QString();
    const QStringList partes = limpo.split(u':');
    // Anything other than one colon splitting two parts is not an hour.
    if (partes.size() != 2)
        return std::nullopt;
    const QString &h = partes[0];
    const QString &m = partes[1];
    bool okH = false, okM = false;
    const int hora = h.toInt(&okH);
    const int minuto = m.toInt(&okM);
    // The hour may have one or two digits, but the minutes must have exactly two. For example,
    // "9:30" passes, while "12:3" (from "12:3_") and "25:10" are refused.
    if (!okH || !okM || h.size() > 2 || m.size() != 2 || hora > 23 || minuto > 59)
        return std::nullopt;
    // Both parts are zero-padded to two digits, so "9:30" is stored as "09:30".
    return QStringLiteral("%1:%2").arg(hora, 2, 10, QLatin1Char('0')).arg(minuto, 2, 10, QLatin1Char('0'));
}

// --------------------------------------------------------------------------- creation

TfmConfig::TfmConfig(Modo modo, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmConfig"));
    setWindowTitle(QStringLiteral("Configurações Gerais"));
    // Both queries are children of the dialog and go with it; qyCidade gets its statement only in
    // mostraCidade.
    qyConfig = dmzDados->novaConsulta(QStringLiteral("select * from config"), this);
    qyCidade = dmzDados->novaConsulta(QString(), this);
    // The three path buttons all pick their file through this member, which opens a file dialog
    // parented to this one.
    escolheArquivo = [this](const QString &titulo, const QString &filtro) {
        return QFileDialog::getOpenFileName(this, titulo, QString(), filtro);
    };

    // PeloArquivoIni settles into a real mode here. With no HOTEL.INI, or with both Database and
    // HostName empty, the dialog opens in database mode; with either key set it opens in full
    // mode.
    if (modo == Modo::PeloArquivoIni) {
        IniFile *ini = dmzDados->ArqIni.get();
        const bool semBanco = !ini
            || (ini->readString(secaoBanco, QStringLiteral("Database")).isEmpty()
                && ini->readString(secaoBanco, QStringLiteral("HostName")).isEmpty());
        modo = semBanco ? Modo::Banco : Modo::Completo;
    }
    // Fixed for the dialog's life; the tabs that get built, the buttons' default behaviour and
    // every handler follow it.
    m_modoBanco = modo == Modo::Banco;
    // The settings row needs the connection: in database mode there is none to read it with.
    if (!m_modoBanco)
        qyConfig->open();

    // The tabs must exist before the fill-in calls below, which write into the widgets montaAbas
    // creates; tsConfGerais exists only in full mode, hence the choice of start tab.
    montaAbas();
    PageControl1->setCurrentWidget(m_modoBanco ? TabSheet1 : tsConfGerais);

    if (m_modoBanco)
        preencheCamposBanco();
    else
        abreModoCompleto();
}

void TfmConfig::abreModoCompleto()
{
    if (dmzDados->ArqIni) {
        // The printer port lives in HOTEL.INI, not in the config row, and defaults to 0. A stored
        // id with no button (other than 0 or 1) leaves both radio buttons unchecked.
        const int porta = dmzDados->ArqIni->readInteger(IniFile::secaoConfig, QStringLiteral("Impressora"), 0);
        if (QAbstractButton *b = RadioGroup3->button(porta))
            b->setChecked(true);
    }
    // The row goes into edit state at once, and several handlers act only in that state.
    qyConfig->edit();
    // The dependent controls start enabled or disabled from the checkboxes' states; from then on
    // the click handlers keep them in step.
    const bool verificaTxt = ckverificar->isChecked();
    edCamiTXT->setEnabled(verificaTxt);
    Button1->setEnabled(verificaTxt);
    edPercentual->setEnabled(ckPorcentagem->isChecked());
    const bool digitalHospede = dbDigitalColab->isChecked();
    dbEngineSDK->setEnabled(digitalHospede);
    dbSeguranca->setEnabled(digitalHospede);
    const QString logotipo = qyConfig->field(QStringLiteral("logotipo")).asString();
    if (!logotipo.isEmpty())
        mostraLogotipo(logotipo);

    // The hotel's city as it is stored (the city button fills the same boxes).
    const int idCidade = qyConfig->field(QStringLiteral("idcidade")).asInteger();
    // The row keeps only the city id; zero or less means no city, and the city and UF boxes stay
    // empty.
    if (idCidade > 0)
        mostraCidade(idCidade);
}

void TfmConfig::preencheCamposBanco()
{
    const IniFile *ini = dmzDados->ArqIni.get();
    // With no HOTEL.INI each key falls back to its default, so the dialog still offers a full set
    // of connection fields.
    auto le = [ini](const QString &chave, const QString &padrao) {
        return ini ? ini->readString(secaoBanco, chave, padrao) : padrao;
    };
    edDatabase->setText(le(QStringLiteral("Database"), QStringLiteral("hotel")));
    const QString host = le(QStringLiteral("HostName"), QString());
    // A HostName read as empty, not only a missing one, is shown as "localhost".
    edHostName->setText(host.isEmpty() ? QStringLiteral("localhost") : host);
    edPassword->setText(le(QStringLiteral("Password"), QString()));
    edUser->setText(le(QStringLiteral("User"), QStringLiteral("hotel")));
    Ed_Porta->setText(le(QStringLiteral("Porta"), QStringLiteral("3306")));
}

// Opens the connection dialog modally. The result is whether dmzDados ends up connected, not how
// the dialog was closed, so Esc after an earlier successful connection still returns true.
bool TfmConfig::abreModoBanco()
{
    TfmConfig dialogo(Modo::Banco);
    dialogo.exec();
    return dmzDados->conectado();
}

void TfmConfig::showEvent(QShowEvent *evento)
{
    // Button4 exists only in full mode. The caller sets pesquisaCidade after construction, so
    // whether a search was given can only be checked once the dialog is shown.
    if (Button4)
        Button4->setEnabled(bool(pesquisaCidade));
    QDialog::showEvent(evento);
}

// --------------------------------------------------------------------------- controls

QLineEdit *TfmConfig::edicaoTexto(const QString &nome, const QString &campo, FieldBinding::Case caixa)
{
    return FieldBinding::newLineEdit(nullptr, nome, qyConfig, campo, caixa);
}

QLineEdit *TfmConfig::edicaoInteiro(const QString &nome, const QString &campo)
{
    auto *ed = new QLineEdit;
    ed->setObjectName(nome);
    // Holds whole numbers from 0 to 99999, so at most five characters.
    ed->setValidator(new QIntValidator(0, 99999, ed));
    ed->setMaxLength(5);
    ed->setAlignment(Qt::AlignRight);
    FieldBinding::lineEdit(ed, qyConfig, campo);
    return ed;
}

QLineEdit *TfmConfig::edicaoDecimal(const QString &nome, const QString &campo, int minimoDecimais)
{
    auto *ed = new QLineEdit;
    ed->setObjectName(nome);
    ed->setAlignment(Qt::AlignRight);
    CampoDecimal::liga(ed, qyConfig, campo, 11, 4, minimoDecimais);
    return ed;
}

EditValor *TfmConfig::edicaoValor(const QString &nome, const QString &campo)
{
    auto *ed = new EditValor;
    ed->setObjectName(nome);
    // Money values go through EditValor and CampoValor, not a plain line edit.
    CampoValor::liga(ed, qyConfig, campo);
    return ed;
}

QLineEdit *TfmConfig::edicaoHora(const QString &nome, const QString &campo)
{
    auto *ed = new QLineEdit;
    ed->setObjectName(nome);
    ed->setInputMask(QStringLiteral("90:00;_"));
    ed->setMaximumWidth(70);
    DataSet *ds = qyConfig;
    // The edit is rewritten only when what it holds differs from the stored value. An edit showing
    // "9:30" over a stored "09:30" is left as typed, while a change made to the row elsewhere,
    // such as a cancel, replaces the edit's text.
    auto mostra = [ed, ds, campo] {
        const QString guardado = ds->field(campo).asString();
        if (horaDoTexto(ed->text()) != guardado)
            ed->setText(guardado);
    };
    FieldBinding::follow(ed, ds, campo, mostra);
    // The first call shows the value the row held when the edit was built.
    mostra();
    // Leaving the edit or Enter takes a whole hour (or a blank edit) to the row, written out
    // ("9:30" as "09:30"); typing over an hour passes through others ("22:00" on the way to
    // "25:61"), and none of them reaches the row. A text that is no hour stays as typed, for the
    // confirmation to refuse.
    connect(ed, &QLineEdit::editingFinished, ed, [ed, ds, campo] {
        if (const std::optional<QString> hora = horaDoTexto(ed->text())) {
            ds->field(campo).setValue(*hora);
            ed->setText(*hora);
        }
    });
    // Runs before the row is posted, so an hour typed without leaving the edit still reaches the
    // row. A refusal makes qyConfig->post() in confirmaCompleto fail, which keeps the dialog open
    // with focus on the bad edit.
    ds->commitBeforePost(ed, [ed, ds, campo] {
        const std::optional<QString> hora = horaDoTexto(ed->text());
        if (!hora) {
            Messages::error(RefusedBox::naming(ed, QStringLiteral("'%1' não é uma hora válida").arg(ed->displayText())));
            RefusedBox::focus(ed);
            return false;
        }
        // Writes the zero-padded form, so the stored value is "09:30" even if the edit still reads
        // "9:30".
        ds->field(campo).setValue(*hora);
        return true;
    });
    return ed;
}

QCheckBox *TfmConfig::caixaMarcacao(const QString &nome, const QString &texto, const QString &campo)
{
    auto *ck = new QCheckBox(texto);
    ck->setObjectName(nome);
    FieldBinding::checkBox(ck, qyConfig, campo);
    return ck;
}

QGroupBox *TfmConfig::grupoOpcoes(const QString &nome, const QString &titulo, const QStringList &opcoes, const QString &campo,
                                  const QStringList &valores, QButtonGroup **botoes)
{
    auto *caixa = new QGroupBox(titulo);
    caixa->setObjectName(nome);
    auto *layout = new QVBoxLayout(caixa);
    // Button ids are the option indices from 0 up, and the binding maps index i to valores[i]; for
    // example "Descrição" in the display order stores "1".
    auto *grupoBotoes = new QButtonGroup(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i]);
        grupoBotoes->addButton(b, i);
        layout->addWidget(b);
    }
    // With no column the group is left unbound, as RadioGroup3 is, and the caller reads and writes
    // its checked id itself.
    if (!campo.isEmpty())
        FieldBinding::radioGroup(grupoBotoes, qyConfig, campo, valores);
    if (botoes)
        *botoes = grupoBotoes;
    return caixa;
}

QComboBox *TfmConfig::listaOpcoes(const QString &nome, const QStringList &opcoes, const QString &campo, const QStringList &valores)
{
    auto *cb = new QComboBox;
    cb->setObjectName(nome);
    cb->addItems(opcoes);
    // As with the radio groups, item i stands for valores[i] in the column.
    FieldBinding::comboBox(cb, qyConfig, campo, valores);
    return cb;
}

void TfmConfig::montaAbas()
{
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Database mode has no settings row to show: only its own tab is built.
    if (!m_modoBanco) {
        PageControl1->addTab(tsConfGerais = montaConfGerais(), QStringLiteral("Conf Gerais"));
        PageControl1->addTab(tsImpressao = montaImpressao(), QStringLiteral("Impressão"));
        PageControl1->addTab(tsPortas = montaPortas(), QStringLiteral("Portas de comunicação"));
        PageControl1->addTab(tsEmail = montaEmail(), QStringLiteral("E-Mail"));
        PageControl1->addTab(tsRestaurante = montaRestaurante(), QStringLiteral("Restaurante"));
    }
    PageControl1->addTab(TabSheet1 = montaBancoDeDados(), QStringLiteral("Banco de Dados"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The database tab is always built but is shown only in database mode; in full mode it stays
    // hidden.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), m_modoBanco);
    // Each tab change runs PageControl1Change, which can re-enable the fingerprint reader
    // controls.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmConfig::PageControl1Change);

    auto *Button3 = new QPushButton(QStringLiteral("&Confirmar"));
    Button3->setObjectName(QStringLiteral("Button3"));
    // Enter confirms the connection; in the settings it stays in the edit it was typed in.
    Button3->setAutoDefault(m_modoBanco);
    Button3->setDefault(m_modoBanco);
    auto *Button2 = new QPushButton(QStringLiteral("&Fechar"));
    Button2->setObjectName(QStringLiteral("Button2"));
    // "&Fechar" is never the default, so Enter never closes the dialog.
    Button2->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &TfmConfig::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TfmConfig::Button2Click);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button3);
    botoes->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(botoes);
}

QWidget *TfmConfig::montaConfGerais()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsConfGerais"));

    auto *horarios = new QFormLayout;
    // Both hours go through edicaoHora, so their text is normalised and checked before the row is
    // posted.
    QLineEdit *EditFechamento = edicaoHora(QStringLiteral("EditFechamento"), QStringLiteral("fechamento"));
    QLineEdit *EditTolerncia = edicaoHora(QStringLiteral("EditTolerncia"), QStringLiteral("tolerancia"));
    horarios->addRow(QStringLiteral("Fechamento"), EditFechamento);
    horarios->addRow(QStringLiteral("Tolerância"), EditTolerncia);
    // money edit
    EditValor *DBEdit1 = edicaoValor(QStringLiteral("DBEdit1"), QStringLiteral("valormaximocaixa"));
    DBEdit1->setMaximumWidth(120);
    horarios->addRow(QStringLiteral("Limite máximo  do caixa"), DBEdit1);
    QLineEdit *edSituacao = edicaoTexto(QStringLiteral("edSituacao"), QStringLiteral("formatopadrao"));
    horarios->addRow(QStringLiteral("Formato padrão"), edSituacao);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(grupoOpcoes(QStringLiteral("DBRadioGroup2"), QStringLiteral("Ordem para exibição"),
                                  {QStringLiteral("Número"), QStringLiteral("Descrição")}, QStringLiteral("ordemexibicao"),
                                  {QStringLiteral("0"), QStringLiteral("1")}));
    opcoes->addWidget(grupoOpcoes(QStringLiteral("DBRadioGroup3"), QStringLiteral("Impressão do recibo"),
                                  {QStringLiteral("Completo"), QStringLiteral("Pré-impresso"), QStringLiteral("Texto"),
                                   QStringLiteral("Consumo com data")},
                                  QStringLiteral("tiporel"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    opcoes->addWidget(grupoOpcoes(QStringLiteral("dbTabPrecos"), QStringLiteral("Tabela de preços"),
                                  {QStringLiteral("Diária simples"), QStringLiteral("Diversificada")}, QStringLiteral("tabelapreco"),
                                  {QStringLiteral("0"), QStringLiteral("1")}));

    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(horarios);
    esquerda->addLayout(opcoes);
    esquerda->addStretch();

    // Kept as members because verificaPercentualEBloqueio and the click handlers read the checkbox
    // and the percentage edit later.
    ckPorcentagem = caixaMarcacao(QStringLiteral("ckPorcentagem"),
                                  QStringLiteral("Cobrar taxa percentual nos produtos vendidos no restaurante"), QStringLiteral("porcentagem"));
    connect(ckPorcentagem, &QCheckBox::clicked, this, &TfmConfig::ckPorcentagemClick);
    edPercentual = edicaoTexto(QStringLiteral("edPercentual"), QStringLiteral("valorporcentagem"));
    // Accepts only digits and commas, so a percentage is typed with a decimal comma, as in "10,5".
    edPercentual->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edPercentual));
    edBloqueio = edicaoInteiro(QStringLiteral("edBloqueio"), QStringLiteral("bloqueio"));
    QLineEdit *edDiasMapa = edicaoInteiro(QStringLiteral("edDiasMapa"), QStringLiteral("diasmapahospedagem"));
    QLineEdit *DBEdit14 = edicaoInteiro(QStringLiteral("DBEdit14"), QStringLiteral("percentualacrescimo"));
    QLineEdit *DBEdit15 = edicaoDecimal(QStringLiteral("DBEdit15"), QStringLiteral("lucroligacoes"), 0);
    QLineEdit *DBEdit19 = edicaoDecimal(QStringLiteral("DBEdit19"), QStringLiteral("TxAcrescimo"), 0);

    auto *numeros = new QGridLayout;
    int linha = 0;
    // Each call adds a label and its edit on the next grid row; linha is captured by reference so
    // rows follow one another, and the stretch on column 2 keeps the edits narrow.
    auto linhaNumero = [&](const QString &texto, QLineEdit *ed) {
        ed->setMaximumWidth(80);
        numeros->addWidget(rotulo(texto, ed), linha, 0);
        numeros->addWidget(ed, linha++, 1);
    };
    linhaNumero(QStringLiteral("Percentual restaurante"), edPercentual);
    linhaNumero(QStringLiteral("Dias que antecedem o bloqueio do quarto"), edBloqueio);
    linhaNumero(QStringLiteral("Quantidade de dias para visualização do mapa de hospedagem"), edDiasMapa);
    linhaNumero(QStringLiteral("Taxa percentual para acréscimo no valor total da hospedagem"), DBEdit14);
    linhaNumero(QStringLiteral("Percentual ligações"), DBEdit15);
    linhaNumero(QStringLiteral("Percentual Geral"), DBEdit19);
    numeros->setColumnStretch(2, 1);

    QCheckBox *DBCheckBox1 = caixaMarcacao(QStringLiteral("DBCheckBox1"), QStringLiteral("Controlar FNRH"), QStringLiteral("fnrh"));
    // Set outside this dialog: kept, but not shown.
    QCheckBox *DBCheckBox3 = caixaMarcacao(QStringLiteral("DBCheckBox3"), QStringLiteral("Emitir Cupom Fiscal"), QStringLiteral("cupomfiscal"));
    QCheckBox *DBCheckBox2 = caixaMarcacao(QStringLiteral("DBCheckBox2"), QStringLiteral("Controlar PABX"), QStringLiteral("pabx"));
    DBCheckBox3->setVisible(false);
    DBCheckBox2->setVisible(false);
    DBCheckBox6 = caixaMarcacao(QStringLiteral("DBCheckBox6"),
                                QStringLiteral("Confirmar lançamento de contas a pagar direto para o caixa na data atual"),
                                QStringLiteral("diretocaixa"));
    connect(DBCheckBox6, &QCheckBox::clicked, this, &TfmConfig::ckPorcentagemClick);
    QCheckBox *DBCheckBox7 = caixaMarcacao(QStringLiteral("DBCheckBox7"), QStringLiteral("Exibir mensagem de débito anterior do hóspede"),
                                           QStringLiteral("exibedebitoanterior"));
    QCheckBox *DBCheckBox11 = caixaMarcacao(QStringLiteral("DBCheckBox11"), QStringLiteral("Aplicar Desconto Antes Do Acrescimo"),
                                            QStringLiteral("DescontoAntes"));

    auto *direita = new QVBoxLayout;
    direita->addWidget(ckPorcentagem);
    direita->addLayout(numeros);
    direita->addWidget(DBCheckBox1);
    direita->addWidget(DBCheckBox3);
    direita->addWidget(DBCheckBox2);
    direita->addWidget(DBCheckBox6);
    direita->addWidget(DBCheckBox7);
    direita->addWidget(DBCheckBox11);
    direita->addStretch();

    auto *layout = new QHBoxLayout(pagina);
    layout->addLayout(esquerda);
    layout->addSpacing(16);
    layout->addLayout(direita, 1);
    return pagina;
}

QWidget *TfmConfig::montaImpressao()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsImpressao"));

    auto *linhas = new QFormLayout;
    const QStringList titulos{QStringLiteral("Topo1"), QStringLiteral("Topo2"), QStringLiteral("Topo3"),
                              QStringLiteral("Rodape1"), QStringLiteral("Rodape2"), QStringLiteral("Rodape3")};
    const QStringList campos{QStringLiteral("topo1"), QStringLiteral("topo2"), QStringLiteral("topo3"),
                             QStringLiteral("rodape1"), QStringLiteral("rodape2"), QStringLiteral("rodape3")};
    // Names run from DBEdit3 to DBEdit8; for example i = 0 gives "DBEdit3", bound to "topo1".
    for (int i = 0; i < campos.size(); ++i)
        linhas->addRow(titulos[i], edicaoTexto(QStringLiteral("DBEdit%1").arg(i + 3), campos[i]));

    // The edit shows the stored logo path; SpeedButton4 writes the same column after checking the
    // picture.
    edLogotipo = edicaoTexto(QStringLiteral("edLogotipo"), QStringLiteral("logotipo"));
    auto *SpeedButton4 = new QPushButton(QStringLiteral("&Selecionar imagem"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    connect(SpeedButton4, &QPushButton::clicked, this, &TfmConfig::SpeedButton4Click);
    // The label keeps this placeholder text until mostraLogotipo gives it a picture scaled into
    // its fixed 300 x 86 size.
    Image1 = new QLabel(QStringLiteral("Logotipo do hotel - 300 x 86 pixels"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(300, 86);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    auto *caminhoLogo = new QHBoxLayout;
    caminhoLogo->addWidget(edLogotipo, 1);
    caminhoLogo->addWidget(SpeedButton4);
    auto *logo = new QVBoxLayout;
    logo->addLayout(caminhoLogo);
    logo->addWidget(Image1);

    DBCheckBox10 = caixaMarcacao(QStringLiteral("DBCheckBox10"), QStringLiteral("Imprimir Ponto De Venda Dos Produtos Vendidos"),
                                 QStringLiteral("ImprimePV"));
    connect(DBCheckBox10, &QCheckBox::clicked, this, &TfmConfig::ckPorcentagemClick);
    QCheckBox *DBCheckBox8 = caixaMarcacao(QStringLiteral("DBCheckBox8"), QStringLiteral("Relatorio Zebrado"), QStringLiteral("RelatorioZebrado"));

    auto *impressoras = new QFormLayout;
    impressoras->addRow(QStringLiteral("Hotel"), edicaoTexto(QStringLiteral("DBEdit18"), QStringLiteral("ImpressoraHotel")));
    impressoras->addRow(QStringLiteral("Restaurante"), edicaoTexto(QStringLiteral("DBEdit165"), QStringLiteral("impressoraRestaurante")));

    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linhas);
    layout->addWidget(grupo(QStringLiteral("Logotipo"), logo));
    layout->addWidget(DBCheckBox10);
    layout->addWidget(DBCheckBox8);
    layout->addWidget(grupo(QStringLiteral("Impressoras"), impressoras));
    layout->addStretch();
    return pagina;
}

QWidget *TfmConfig::montaPortas()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsPortas"));

    // The nine levels sit at indices 0 to 8 and are stored as "1" to "9"; for example "Perfeito"
    // stores "9".
    dbSeguranca = listaOpcoes(QStringLiteral("dbSeguranca"),
                              {QStringLiteral("Mínimo"), QStringLiteral("Baixíssimo"), QStringLiteral("Baixo"), QStringLiteral("Razoável"),
                               QStringLiteral("Normal"), QStringLiteral("Bom"), QStringLiteral("Melhor"), QStringLiteral("Excelente"),
                               QStringLiteral("Perfeito")},
                              QStringLiteral("securitylevel"),
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    // "Nenhum" is stored as "X", and confirmaCompleto treats it as no reader chosen.
    dbEngineSDK = listaOpcoes(QStringLiteral("dbEngineSDK"),
                              {QStringLiteral("Nenhum"), QStringLiteral("Griaule"), QStringLiteral("Nitgen"), QStringLiteral("Suprema")},
                              QStringLiteral("enginesdk"), {QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("S")});
    // activated fires only on a choice made by the user, not when the binding changes the current
    // item.
    connect(dbEngineSDK, &QComboBox::activated, this, &TfmConfig::dbEngineSDKChange);
    dbDigitalColab = caixaMarcacao(QStringLiteral("dbDigitalColab"), QStringLiteral("Verificar digital"), QStringLiteral("digitalhospede"));
    connect(dbDigitalColab, &QCheckBox::clicked, this, &TfmConfig::dbDigitalColabClick);
    QCheckBox *DBCheckBox4 = caixaMarcacao(QStringLiteral("DBCheckBox4"), QStringLiteral("Usar controle de digitais"), QStringLiteral("usardigital"));
    QCheckBox *DBCheckBox5 = caixaMarcacao(QStringLiteral("DBCheckBox5"), QStringLiteral("Localizar diretamente do usuário"),
                                           QStringLiteral("digitaldireto"));

    auto *leitor = new QFormLayout;
    leitor->addRow(QStringLiteral("Tipo de Leitor Biométrico"), dbEngineSDK);
    leitor->addRow(QStringLiteral("Nível de segurança das digitais"), dbSeguranca);
    auto *hospede = new QVBoxLayout;
    hospede->addWidget(dbDigitalColab);
    auto *colaborador = new QVBoxLayout;
    colaborador->addWidget(DBCheckBox4);
    colaborador->addWidget(DBCheckBox5);
    auto *digitais = new QVBoxLayout;
    digitais->addLayout(leitor);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(grupo(QStringLiteral("Hóspede"), hospede));
    grupos->addWidget(grupo(QStringLiteral("Colaborador"), colaborador));
    digitais->addLayout(grupos);

    ckverificar = caixaMarcacao(QStringLiteral("ckverificar"), QStringLiteral("Verificar arquivo texto (PABX)"), QStringLiteral("verificar"));
    connect(ckverificar, &QCheckBox::clicked, this, &TfmConfig::ckverificarClick);
    edCamiTXT = edicaoTexto(QStringLiteral("edCamiTXT"), QStringLiteral("caminhopabx"));
    Button1 = new QPushButton(QStringLiteral("..."));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMaximumWidth(32);
    connect(Button1, &QPushButton::clicked, this, &TfmConfig::Button1Click);
    auto *pabx = new QGridLayout;
    pabx->addWidget(ckverificar, 0, 0, 1, 2);
    pabx->addWidget(edCamiTXT, 1, 0);
    pabx->addWidget(Button1, 1, 1);

    ckVip = caixaMarcacao(QStringLiteral("ckVip"), QStringLiteral("Tratar clientes VIP"), QStringLiteral("vip"));
    connect(ckVip, &QCheckBox::clicked, this, &TfmConfig::ckVipClick);
    QLineEdit *edDiasVip = edicaoInteiro(QStringLiteral("edDiasVip"), QStringLiteral("diasvip"));
    edDiasVip->setMaximumWidth(80);
    auto *vip = new QHBoxLayout;
    vip->addWidget(ckVip);
    vip->addSpacing(16);
    vip->addWidget(rotulo(QStringLiteral("Quantidade de dias"), edDiasVip));
    vip->addWidget(edDiasVip);
    vip->addStretch();

    DBEdit20 = edicaoTexto(QStringLiteral("DBEdit20"), QStringLiteral("MysqlDump"));
    auto *Button5 = new QPushButton(QStringLiteral("..."));
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setMaximumWidth(32);
    connect(Button5, &QPushButton::clicked, this, &TfmConfig::Button5Click);
    auto *dump = new QHBoxLayout;
    dump->addWidget(DBEdit20, 1);
    dump->addWidget(Button5);

    // Unbound radio group: the chosen port goes to HOTEL.INI when the dialog is confirmed, and
    // RadioGroup3 receives the QButtonGroup through the last argument.
    QGroupBox *porta = grupoOpcoes(QStringLiteral("RadioGroup3"), QStringLiteral("Porta de comunicação para impressora"),
                                   {QStringLiteral("Com 1"), QStringLiteral("Com 2")}, QString(), {}, &RadioGroup3);

    auto *layout = new QGridLayout(pagina);
    layout->addWidget(grupo(QStringLiteral("Digitais"), digitais), 0, 0, 2, 1);
    layout->addWidget(porta, 0, 1);
    layout->addWidget(grupo(QStringLiteral("PABX"), pabx), 2, 0);
    layout->addLayout(vip, 3, 0);
    layout->addWidget(grupo(QStringLiteral("MySql Dump"), dump), 4, 0);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(5, 1);
    return pagina;
}

QWidget *TfmConfig::montaEmail()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsEmail"));

    auto *DBMemo1 = new QPlainTextEdit;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    FieldBinding::plainTextEdit(DBMemo1, qyConfig, QStringLiteral("mensagem"));
    // The column holds 240 characters: what goes beyond is cut as it is typed.
    limitToCharacters(DBMemo1, tamanhoMensagem);

    auto *mensagem = new QFormLayout;
    // The e-mail address is kept in lower case and the hotel's name in upper case, through the
    // binding's case setting.
    mensagem->addRow(QStringLiteral("E-mail"), edicaoTexto(QStringLiteral("DBEdit9"), QStringLiteral("email"), FieldBinding::Case::Lower));
    mensagem->addRow(QStringLiteral("Nome do hotel"),
                     edicaoTexto(QStringLiteral("DBEdit10"), QStringLiteral("nomehotel"), FieldBinding::Case::Upper));
    mensagem->addRow(QStringLiteral("Assunto"), edicaoTexto(QStringLiteral("DBEdit11"), QStringLiteral("assunto")));
    mensagem->addRow(QStringLiteral("Mensagem"), DBMemo1);

    edCep = edicaoTexto(QStringLiteral("edCep"), QStringLiteral("cep"), FieldBinding::Case::Upper);
    edCep->setMaximumWidth(120);
    // The city and UF boxes are not bound to any column and cannot be typed in; mostraCidade fills
    // them from the stored idcidade.
    edCidade = new QLineEdit;
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edCidade->setReadOnly(true);
    edUf = new QLineEdit;
    edUf->setObjectName(QStringLiteral("edUf"));
    edUf->setReadOnly(true);
    edUf->setMaximumWidth(50);
    Button4 = new QPushButton(QStringLiteral("..."));
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setMaximumWidth(32);
    // The button stays disabled here; showEvent enables it only when a city search was supplied.
    Button4->setEnabled(false);
    connect(Button4, &QPushButton::clicked, this, &TfmConfig::Button4Click);
    auto *cidade = new QHBoxLayout;
    cidade->addWidget(edCidade, 1);
    cidade->addWidget(Button4);
    cidade->addWidget(rotulo(QStringLiteral("UF"), edUf));
    cidade->addWidget(edUf);

    auto *endereco = new QFormLayout;
    endereco->addRow(QStringLiteral("Telefone"), edicaoTexto(QStringLiteral("DBEdit12"), QStringLiteral("telefone")));
    endereco->addRow(QStringLiteral("Endereço"), edicaoTexto(QStringLiteral("DBEdit13"), QStringLiteral("endereco")));
    endereco->addRow(QStringLiteral("CEP"), edCep);
    endereco->addRow(QStringLiteral("Cidade"), cidade);

    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo(QStringLiteral("Mensagem aos hóspedes"), mensagem), 1);
    layout->addWidget(grupo(QStringLiteral("Endereço do hotel"), endereco));
    return pagina;
}

QWidget *TfmConfig::montaRestaurante()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsRestaurante"));

    EditValor *DBEdit17 = edicaoValor(QStringLiteral("DBEdit17"), QStringLiteral("TxEntrega"));
    QLineEdit *DBEdit2 = edicaoDecimal(QStringLiteral("DBEdit2"), QStringLiteral("comissaogarcon"), 0);
    QLineEdit *DBEdit16 = edicaoDecimal(QStringLiteral("DBEdit16"), QStringLiteral("PercentGarconSelfService"), 0);
    // The cast gives the initializer list one element type; it compiles because EditValor is a
    // QLineEdit.
    for (QLineEdit *ed : {static_cast<QLineEdit *>(DBEdit17), DBEdit2, DBEdit16})
        ed->setMaximumWidth(120);

    auto *valores = new QFormLayout;
    valores->addRow(caixaMarcacao(QStringLiteral("DBCheckBox9"), QStringLiteral("Usa Taxa De Entrega Fixa"), QStringLiteral("UsaTxEntrega")));
    valores->addRow(QStringLiteral("Taxa De Entrega"), DBEdit17);
    valores->addRow(caixaMarcacao(QStringLiteral("DBCheckBox12"), QStringLiteral("Alterar Status Do Pedido Quando O Prestador For Selecionado"),
                                  QStringLiteral("AlteraEntregador")));
    valores->addRow(QStringLiteral("Comissão Mesas (%)"), DBEdit2);
    valores->addRow(QStringLiteral("Comissão Self-Service (%)"), DBEdit16);

    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(valores);
    layout->addStretch();
    return pagina;
}

QWidget *TfmConfig::montaBancoDeDados()
{
    auto *pagina = new QWidget;
    auto novo = [](const QString &nome) {
        auto *ed = new QLineEdit;
        ed->setObjectName(nome);
        return ed;
    };
    // These edits are not bound to any column: preencheCamposBanco fills them from HOTEL.INI, and
    // confirmaBanco passes their text to conectaEGrava.
    edDatabase = novo(QStringLiteral("edDatabase"));
    edHostName = novo(QStringLiteral("edHostName"));
    edPassword = novo(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edUser = novo(QStringLiteral("edUser"));
    Ed_Porta = novo(QStringLiteral("Ed_Porta"));
    // Only port numbers from 1 to 65535 are accepted.
    Ed_Porta->setValidator(new QIntValidator(1, 65535, Ed_Porta));
    Ed_Porta->setMaximumWidth(80);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Banco de dados"), edDatabase);
    campos->addRow(QStringLiteral("Servidor"), edHostName);
    campos->addRow(QStringLiteral("Usuário"), edUser);
    campos->addRow(QStringLiteral("Senha"), edPassword);
    campos->addRow(QStringLiteral("Porta"), Ed_Porta);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(campos);
    layout->addStretch();
    pagina->setMinimumWidth(360);
    return pagina;
}

// --------------------------------------------------------------------------- buttons

void TfmConfig::Button3Click()
{
    // The same button confirms both modes; the mode set at construction picks which path runs.
    if (m_modoBanco)
        confirmaBanco();
    else
        confirmaCompleto();
}

void TfmConfig::confirmaBanco()
{
    // The typed port is always used: it is the one written to HOTEL.INI for the next start.
    if (!dmzDados->conectaEGrava(edDatabase->text(), edHostName->text(), edPassword->text(), edUser->text(), Ed_Porta->text())) {
        // A failed connection keeps the dialog open with the typed fields, so the user can correct
        // them and try again.
        Messages::warning(QStringLiteral("Configuração incorreta!"));
        return;
    }
    accept();
}

bool TfmConfig::verificaPercentualEBloqueio()
{
    // The restaurant percentage is required only when the percentage box is checked, while the
    // blocking days are always required. The first missing value brings its tab forward and takes
    // the focus.
    if (ckPorcentagem->isChecked() && edPercentual->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Informe o percentual do restaurante!"));
        foca(edPercentual);
        return false;
    }
    if (edBloqueio->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Favor informar dias de bloqueio para reserva"));
        foca(edBloqueio);
        return false;
    }
    return true;
}

void TfmConfig::confirmaCompleto()
{
    // Every check comes before anything is stored: a refused confirmation leaves the row and
    // HOTEL.INI as they were, and the dialog open for the correction.
    if (!verificaPercentualEBloqueio())
        return;
    // With fingerprints checked, a reader other than empty or "X" and a security level must both
    // be chosen.
    if (dbDigitalColab->isChecked()) {
        const QString leitor = qyConfig->field(QStringLiteral("enginesdk")).asString();
        if (leitor.isEmpty() || leitor == QLatin1String("X")) {
            Messages::warning(QStringLiteral("Favor informar o tipo de leitor biométrico"));
            foca(dbEngineSDK);
            return;
        }
        // currentIndex is negative only when the combo shows no item.
        if (dbSeguranca->currentIndex() < 0) {
            Messages::warning(QStringLiteral("Favor informar o nível de segurança da digital"));
            foca(dbSeguranca);
            return;
        }
    } else {
        // With fingerprints unchecked, the stored reader becomes "G" whatever the combo shows.
        qyConfig->field(QStringLiteral("enginesdk")).setValue(QStringLiteral("G"));
    }
    // A failed post, including edicaoHora's refusal of a bad hour, leaves the row in edit state
    // and the dialog open.
    if (!qyConfig->post())
        return;
    // Rereads the saved column so the module's PrecoDiversificado follows the new price table; "1"
    // is the value stored by "Diversificada".
    if (dmzDados->qySQL->openSql(QStringLiteral("select tabelapreco from config")))
        dmzDados->PrecoDiversificado = dmzDados->qySQL->field(QStringLiteral("tabelapreco")).asString() == QLatin1String("1");
    // checkedId is -1 when neither port is checked, and qMax writes 0 in that case.
    if (dmzDados->ArqIni)
        dmzDados->ArqIni->writeInteger(IniFile::secaoConfig, QStringLiteral("Impressora"), qMax(0, RadioGroup3->checkedId()));
    Messages::information(QStringLiteral("Configuração alterada com sucesso!"));
    accept();
}

void TfmConfig::Button2Click()
{
    // Closing the connection dialog with "&Fechar" also ends the data module through Encerra.
    if (m_modoBanco) {
        dmzDados->Encerra();
        QDialog::reject();
        return;
    }
    // Leaving asks first: "Sim" stores as "&Confirmar" does, every check before anything is
    // stored, and a refused check keeps the dialog for the correction; "Não" discards and closes.
    if (qyConfig->isEditing() && Messages::ask(QStringLiteral("Registro em edição. Salvar?"))) {
        // Whether confirmaCompleto accepts or refuses, nothing more happens here: a refusal leaves
        // the dialog open with the row still in edit.
        confirmaCompleto();
        return;
    }
    {
        // The dialog closes: its controls need not follow the query as it is closed.
        const QSignalBlocker fechando(qyConfig);
        // Discards any edits, so the row stays as stored.
        if (qyConfig->isEditing())
            qyConfig->cancel();
        qyConfig->close();
    }
    QDialog::reject();
}

void TfmConfig::reject()
{
    // Esc and the window's close button leave the dialog the way "&Fechar" does, except in
    // database mode, where the caller ends the program when no connection was made.
    if (m_modoBanco)
        QDialog::reject();
    else
        Button2Click();
}

void TfmConfig::foca(QWidget *controle)
{
    // The page holding the control is brought forward first, because focus cannot go to a widget
    // on a hidden tab.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(controle))
            PageControl1->setCurrentIndex(i);
    controle->setFocus();
}

// --------------------------------------------------------------------------- control handlers

void TfmConfig::ckPorcentagemClick()
{
    if (m_modoBanco)
        return;
    // Only acts while the row is being edited; outside that state a click changes neither the row
    // nor the edit.
    if (qyConfig->state() != DataSetState::Edit)
        return;
    if (ckPorcentagem->isChecked()) {
        edPercentual->setEnabled(true);
        edPercentual->setFocus();
    } else {
        // Unchecking clears both the column and the edit, so no old percentage is stored once the
        // box is off.
        qyConfig->field(QStringLiteral("valorporcentagem")).clear();
        edPercentual->clear();
        edPercentual->setEnabled(false);
    }
}

void TfmConfig::dbEngineSDKChange()
{
    if (m_modoBanco)
        return;
    if (!qyConfig->isEditing())
        return;
    // Choosing any reader except "X" sets the security level to 9, which is "Perfeito" in
    // dbSeguranca.
    if (qyConfig->field(QStringLiteral("enginesdk")).asString() != QLatin1String("X"))
        qyConfig->field(QStringLiteral("securitylevel")).setValue(9);
}

void TfmConfig::dbDigitalColabClick()
{
    if (m_modoBanco)
        return;
    if (!qyConfig->isEditing())
        return;
    const bool marcado = dbDigitalColab->isChecked();
    dbEngineSDK->setEnabled(marcado);
    dbSeguranca->setEnabled(marcado);
    // Unchecking disables both controls and clears the reader and the level in the row.
    if (!marcado) {
        qyConfig->field(QStringLiteral("enginesdk")).clear();
        qyConfig->field(QStringLiteral("securitylevel")).setValue(0);
    }
}

void TfmConfig::PageControl1Change()
{
    if (m_modoBanco)
        return;
    // This only ever enables: a tab change with "digitalhospede" set to "S" turns the reader
    // controls on, and it never turns them off.
    if (qyConfig->isOpen() && qyConfig->field(QStringLiteral("digitalhospede")).asString() == QLatin1String("S")) {
        dbEngineSDK->setEnabled(true);
        dbSeguranca->setEnabled(true);
    }
}

void TfmConfig::ckVipClick()
{
    if (m_modoBanco)
        return;
    Field dias = qyConfig->field(QStringLiteral("diasvip"));
    // Checking gives a default of 365 VIP days, and unchecking clears the number.
    if (ckVip->isChecked())
        dias.setValue(365);
    else
        dias.clear();
}

void TfmConfig::ckverificarClick()
{
    if (m_modoBanco)
        return;
    // The path edit and its browse button follow the checkbox only; the stored path is left
    // unchanged.
    const bool marcado = ckverificar->isChecked();
    edCamiTXT->setEnabled(marcado);
    Button1->setEnabled(marcado);
}

namespace {
// Puts a chosen path into a text column; a path longer than the column is refused.
bool guardaCaminho(DataSet *ds, const QString &campo, const QString &caminho)
{
    // Field is held by value and still writes the row's column. A size of 0 means no known limit,
    // so any path is accepted.
    Field f = ds->field(campo);
    // For example, a 60-character path is refused for a column of size 50, and the stored value
    // stays as it was.
    if (f.size() > 0 && characterCount(caminho) > f.size())
        return false;
    f.setValue(caminho);
    return true;
}
}

void TfmConfig::Button1Click()
{
    if (m_modoBanco)
        return;
    const QString caminho = escolheArquivo(QStringLiteral("Arquivo texto do PABX"),
                                           QStringLiteral("Arquivos texto (*.txt *.log);;Todos os arquivos (*)"));
    // An empty path means the file dialog was cancelled; nothing changes.
    if (caminho.isEmpty())
        return;
    if (!guardaCaminho(qyConfig, QStringLiteral("caminhopabx"), caminho))
        Messages::error(QStringLiteral("Problemas ao verificar caminho do arquivo txt"));
}

void TfmConfig::SpeedButton4Click()
{
    if (m_modoBanco)
        return;
    const QString caminho = escolheArquivo(QStringLiteral("Selecionar imagem"),
                                           QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png);;Todos os arquivos (*)"));
    if (caminho.isEmpty())
        return;
    // A path that is no picture, or that the column cannot hold, is not stored.
    if (QImage(caminho).isNull() || !guardaCaminho(qyConfig, QStringLiteral("logotipo"), caminho)) {
        Messages::error(QStringLiteral("Problemas ao abrir imagem"));
        return;
    }
    // The preview is updated only after the path has been stored.
    mostraLogotipo(caminho);
}

void TfmConfig::Button5Click()
{
    if (m_modoBanco)
        return;
    const QString caminho = escolheArquivo(QStringLiteral("MySql Dump"),
                                           QStringLiteral("mysqldump (mysqldump mariadb-dump mysqldump.exe)"));
    if (caminho.isEmpty())
        return;
    if (!guardaCaminho(qyConfig, QStringLiteral("MysqlDump"), caminho))
        Messages::error(QStringLiteral("Problemas ao verificar caminho do arquivo"));
}

void TfmConfig::Button4Click()
{
    if (m_modoBanco)
        return;
    // Without a search, as in database mode, the button does nothing even if it is somehow
    // enabled.
    if (!pesquisaCidade)
        return;
    int idCidade = 0;
    // No row chosen (an empty result confirmed) keeps the city as it was.
    if (!pesquisaCidade(idCidade) || idCidade <= 0)
        return;
    // The row keeps only the id; the boxes show the looked-up names, and the focus moves on to the
    // CEP edit.
    qyConfig->field(QStringLiteral("idcidade")).setValue(idCidade);
    mostraCidade(idCidade);
    foca(edCep);
}

void TfmConfig::mostraCidade(int idCidade)
{
    // The query is closed before its statement and parameter are replaced, so each lookup starts
    // fresh.
    qyCidade->close();
    qyCidade->setSql(QStringLiteral("SELECT (cidade.nomecidade) as cidade, (estado.idestado) as uf, (pais.nome) as pais from\n"
                                    " cidade, estado, pais WHERE pais.idpais = cidade.idpais \n"
                                    " and estado.idestado = cidade.idestado and cidade.idcidade = :pidcidade"));
    qyCidade->setParam(QStringLiteral("pidcidade"), idCidade);
    // A failed open or an id with no matching row empties both boxes rather than leaving the
    // previous city shown.
    const bool achou = qyCidade->open() && !qyCidade->isEmpty();
    edCidade->setText(achou ? qyCidade->field(QStringLiteral("cidade")).asString() : QString());
    edUf->setText(achou ? qyCidade->field(QStringLiteral("uf")).asString() : QString());
}

void TfmConfig::mostraLogotipo(const QString &caminho)
{
    const QPixmap figura(caminho);
    // A path that does not load as a picture leaves the current preview as it was.
    if (figura.isNull())
        return;
    // The picture is scaled to fit the label's 300 x 86 size with its proportions kept, so a wide
    // logo leaves bands above and below.
    Image1->setPixmap(figura.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
