/*
 * Builds the guest registry dialog and keeps its pages in step with the current guest. qyHospede
 * holds guests ordered by name through a KeysetWindow. Its DataSet hooks set defaults on insert,
 * require a name on post, and route deletion through OperacoesHospede. Every move or reread of the
 * guest goes through carregaHospede: it reopens the incidents and hands the key to the picture and
 * fingerprint pages, and to the history page when that page is shown. It then refreshes the
 * cities, the VIP state and the previous-debt label. City and company choices are written into the
 * row and posted at once, while incidents are inserted and deleted with direct SQL and the list is
 * reread.
 */
#include "hospede/TfmHospedes.h"

#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/CampoValor.h"
#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "FailureBox.h"
#include "dialogos/EditValor.h"
#include "FieldBinding.h"
#include "KeysetWindow.h"
#include "hospede/MascarasTelefone.h"
#include "MaskedFieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "hospede/OperacoesHospede.h"
#include "hospede/PaginaDigitais.h"
#include "hospede/PaginaFotos.h"
#include "hospede/PaginaHistorico.h"
#include "hospede/PesquisaCidade.h"
#include "inicio/Rotinas.h"
#include "TextCut.h"
#include "hospede/TfmLancOcorr.h"
#include "dialogos/TfmPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// One text serves both the date binding's callback and the focus check in eventFilter, so both
// warnings read the same.
const QString nascimentoInvalidoTexto = QStringLiteral("Data de nascimento inválida");
// Qt input-mask syntax: each 9 is a required digit, and the character after the semicolon fills
// blank positions.
const QString mascaraCep = QStringLiteral("99999-999;_");
const QString mascaraCnpj = QStringLiteral("99.999.999/9999-99;_");

// The box takes its parent's window colour as its background, so it reads as a label; its text
// changes only through setText from this code.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setReadOnly(true);
    QPalette paleta = edit->palette();
    paleta.setColor(QPalette::Base, pai->palette().color(QPalette::Window));
    edit->setPalette(paleta);
    return edit;
}

// Buttons get ids 0, 1, 2… in list order and are laid out row by row. With 4 items in 2 columns,
// item 2 goes to row 1, column 0. The codes handed to radioGroup follow the same order.
QButtonGroup *grupoRadio(QGroupBox *caixa, const QStringList &itens, int colunas)
{
    auto *grupo = new QButtonGroup(caixa);
    auto *grade = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *botao = new QRadioButton(itens[i], caixa);
        grupo->addButton(botao, i);
        grade->addWidget(botao, i / colunas, i % colunas);
    }
    return grupo;
}

// pais is null for the company, which has no country box.
void mostraTextos(QLineEdit *cidade, QLineEdit *uf, QLineEdit *pais, const OperacoesHospede::TextosCidade &textos)
{
    cidade->setText(textos.cidade);
    uf->setText(textos.uf);
    if (pais)
        pais->setText(textos.pais);
}

} // namespace

TfmHospedes::TfmHospedes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmHospedes"));
    setWindowTitle(QStringLiteral("Vesquim"));
    ModuloDados *dados = ModuloDados::atual();
    // The registry holds the guest it shows and its neighbours by name, never the whole table.
    qyHospede = dados->novaConsulta(QString(), this);
    // The window reads hospede ordered by nome with key idhospede. It must exist before abre, at
    // the end of the constructor, calls openFirst.
    m_janela = std::make_unique<KeysetWindow>(qyHospede, QStringLiteral("hospede"), QStringLiteral("nome"), QStringLiteral("idhospede"));
    qyOcorrencia = dados->novaConsulta(QStringLiteral("select * from ocorrencia where idhospede = :pidhospede order by data"), this);
    qyOcorrencia->setReadOnly(true);

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Hóspedes"));
    lbDescricao = cabecalho.lbDescricao;

    edHospede = FieldBinding::newLineEdit(this, QStringLiteral("edHospede"), qyHospede, QStringLiteral("nome"), FieldBinding::Case::Upper);
    // Through eventFilter, the name box warns when it loses focus while a guest is being edited
    // with an empty name.
    edHospede->installEventFilter(this);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The four plain pages have indexes 0 to 3, and history, pictures and fingerprints follow as 4
    // to 6. The debt label and its blinking timer depend on index 0, "Dados cadastrais".
    const char *const paginas[] = {"Dados cadastrais", "Dados complementares", "Informações", "Hospedagens"};
    QWidget *pagina[4];
    for (int i = 0; i < 4; ++i) {
        pagina[i] = new QWidget(TabbedNotebook1);
        TabbedNotebook1->addTab(pagina[i], QString::fromUtf8(paginas[i]));
    }
    montaDadosCadastrais(pagina[0]);
    montaDadosComplementares(pagina[1]);
    montaInformacoes(pagina[2]);
    montaOcorrencias(pagina[3]);
    paginaHistorico = new PaginaHistorico(TabbedNotebook1);
    TabbedNotebook1->addTab(paginaHistorico, QStringLiteral("Histórico"));
    paginaFotos = new PaginaFotos(TabbedNotebook1);
    TabbedNotebook1->addTab(paginaFotos, QStringLiteral("Registros visuais"));
    paginaDigitais = new PaginaDigitais(TabbedNotebook1);
    TabbedNotebook1->addTab(paginaDigitais, QStringLiteral("Digitais"));

    DBNavigator1 = new DataSetNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSet(qyHospede);
    // The navigator is bound to the query and also handed to the keyset window.
    m_janela->attach(DBNavigator1);
    Button2 = new QPushButton(QStringLiteral("&Localizar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Clique para buscar um registro do cadastro"));
    btLancaHospede = new QPushButton(QStringLiteral("&Lançar hóspede"), this);
    btLancaHospede->setObjectName(QStringLiteral("btLancaHospede"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button2, &QPushButton::clicked, this, &TfmHospedes::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmHospedes::Button1Click);
    connect(btLancaHospede, &QPushButton::clicked, this, &TfmHospedes::btLancaHospedeClick);

    auto *nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Nome"), this));
    nome->addWidget(edHospede, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(DBNavigator1);
    rodape->addStretch();
    rodape->addWidget(btLancaHospede);
    rodape->addWidget(Button2);
    rodape->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho.painel);
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addLayout(nome);
    meio->addWidget(TabbedNotebook1, 1);
    meio->addLayout(rodape);
    layout->addLayout(meio, 1);
    resize(860, 600);
    // Enter in a box answers nothing, as in the other registries: no button of the form, on any
    // page, is the dialog's default (the first "..." would otherwise open the city lookup).
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    // Every 400 ms the timer flips the previous-debt label between shown and hidden.
    // MostraDebitoAnterior starts it only on page 0, and trocouPagina stops it on leaving that
    // page.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, [this] { lbDebitoAnterior->setVisible(lbDebitoAnterior->isHidden()); });

    // The hooks and connections are set up before abre reads the first guest, and abre expects
    // every page to be built already.
    ligaEventos();
    abre();
}

// Stops the blinking before the timer and the label are destroyed along with the dialog.
TfmHospedes::~TfmHospedes() { Timer1->stop(); }

// --- building the pages --------------------------------------------------------------------

void TfmHospedes::montaDadosCadastrais(QWidget *pagina)
{
    auto texto = [this, pagina](const char *nome, const QString &campo, FieldBinding::Case caixa = FieldBinding::Case::AsTyped) {
        return FieldBinding::newLineEdit(pagina, QString::fromLatin1(nome), qyHospede, campo, caixa);
    };
    edEndereco = texto("edEndereco", QStringLiteral("endereco"));
    // City, state and country are lookup texts written by mostraCidades from idcidade; they change
    // only through the "..." button, which stores a new key.
    edCidade = somenteLeitura(pagina, "edCidade");
    edUF = somenteLeitura(pagina, "edUF");
    edPais = somenteLeitura(pagina, "edPais");
    Button3 = new QPushButton(QStringLiteral("..."), pagina);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, &TfmHospedes::Button3Click);
    auto mascarado = [this, pagina](const char *nome, const QString &campo, const QString &mascara) {
        auto *edit = new QLineEdit(pagina);
        edit->setObjectName(QString::fromLatin1(nome));
        MaskedFieldBinding::bind(edit, qyHospede, campo, mascara);
        return edit;
    };
    edCep = mascarado("edCep", QStringLiteral("cep"), mascaraCep);
    edEmail = texto("edEmail", QStringLiteral("email"), FieldBinding::Case::Lower);
    edTelefone = mascarado("edTelefone", QStringLiteral("telefone"), MascarasTelefone::fixo);
    edCelular = mascarado("edCelular", QStringLiteral("celular"), MascarasTelefone::celular);
    edFax = mascarado("edFax", QStringLiteral("fax"), MascarasTelefone::fixo);
    edDocumento = texto("edDocumento", QStringLiteral("documento"), FieldBinding::Case::Upper);
    edTipoDocumento = texto("edTipoDocumento", QStringLiteral("tipodocumento"));
    edOrgaoExpedidor = texto("edOrgaoExpedidor", QStringLiteral("orgaoexpedidordoc"));
    edCpf = texto("edCpf", QStringLiteral("cpf"));
    edNascimento = new QLineEdit(pagina);
    edNascimento->setObjectName(QStringLiteral("edNascimento"));
    // The mask only shapes typing. 31/02/2000 fits the mask, but readDate in nascimentoInvalido
    // finds no such date.
    edNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    // A date that does not exist would leave the guest with the date it had before.
    FieldBinding::dateEdit(edNascimento, qyHospede, QStringLiteral("nascimento"),
                           [] { Messages::warning(nascimentoInvalidoTexto); });
    // On leaving the box with a date that does not exist, eventFilter warns and puts the focus
    // back.
    edNascimento->installEventFilter(this);
    edNacionalidade = texto("edNacionalidade", QStringLiteral("nacionalidade"));
    edFiliacaoPai = texto("edFiliacaoPai", QStringLiteral("filiacaopai"));
    edFiliacaoMae = texto("edFiliacaoMae", QStringLiteral("filiacaomae"));
    auto *sexo = new QGroupBox(QStringLiteral("Sexo"), pagina);
    sexo->setObjectName(QStringLiteral("rgSexo"));
    rgSexo = grupoRadio(sexo, {QStringLiteral("Masculino"), QStringLiteral("Feminino")}, 2);
    // Button 0 stores "M" and button 1 stores "F"; a new guest starts with "F" in afterInsert.
    FieldBinding::radioGroup(rgSexo, qyHospede, QStringLiteral("sexo"), {QStringLiteral("M"), QStringLiteral("F")});

    lbDebitoAnterior = new QLabel(pagina);
    lbDebitoAnterior->setObjectName(QStringLiteral("lbDebitoAnterior"));
    QFont fonte = lbDebitoAnterior->font();
    fonte.setBold(true);
    lbDebitoAnterior->setFont(fonte);
    // Hidden until MostraDebitoAnterior fills it in.
    lbDebitoAnterior->hide();

    auto *grade = new QGridLayout(pagina);
    int linha = 0;
    auto rotulo = [pagina](const QString &t) { return new QLabel(t, pagina); };
    grade->addWidget(rotulo(QStringLiteral("Endereço")), linha, 0);
    grade->addWidget(edEndereco, linha, 1, 1, 5);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Cidade")), linha, 0);
    grade->addWidget(edCidade, linha, 1);
    grade->addWidget(edUF, linha, 2);
    grade->addWidget(edPais, linha, 3);
    grade->addWidget(Button3, linha, 4);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("CEP")), linha, 0);
    grade->addWidget(edCep, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("E-mail")), linha, 2);
    grade->addWidget(edEmail, linha, 3, 1, 3);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Telefone")), linha, 0);
    grade->addWidget(edTelefone, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Celular")), linha, 2);
    grade->addWidget(edCelular, linha, 3);
    grade->addWidget(rotulo(QStringLiteral("Fax")), linha, 4);
    grade->addWidget(edFax, linha, 5);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Documento")), linha, 0);
    grade->addWidget(edDocumento, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Tipo")), linha, 2);
    grade->addWidget(edTipoDocumento, linha, 3);
    grade->addWidget(rotulo(QStringLiteral("Órgão exp.")), linha, 4);
    grade->addWidget(edOrgaoExpedidor, linha, 5);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("CPF")), linha, 0);
    grade->addWidget(edCpf, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Nascimento")), linha, 2);
    grade->addWidget(edNascimento, linha, 3);
    grade->addWidget(sexo, linha, 4, 1, 2);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Nacionalidade")), linha, 0);
    grade->addWidget(edNacionalidade, linha, 1, 1, 5);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Pai")), linha, 0);
    grade->addWidget(edFiliacaoPai, linha, 1, 1, 5);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("Mãe")), linha, 0);
    grade->addWidget(edFiliacaoMae, linha, 1, 1, 5);
    ++linha;
    grade->addWidget(lbDebitoAnterior, linha, 0, 1, 6);
    // The extra stretch row below the label keeps the fields packed at the top of the page.
    grade->setRowStretch(linha + 1, 1);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(3, 2);
    grade->setColumnStretch(5, 1);
}

void TfmHospedes::montaDadosComplementares(QWidget *pagina)
{
    auto *empresa = new QGroupBox(QStringLiteral("Dados da empresa"), pagina);
    edEmpresa = somenteLeitura(empresa, "edEmpresa");
    edEnderecoEmpresa = somenteLeitura(empresa, "edEnderecoEmpresa");
    edCidadeEmpresa = somenteLeitura(empresa, "edCidadeEmpresa");
    edUfEmpresa = somenteLeitura(empresa, "edUfEmpresa");
    edCepEmpresa = somenteLeitura(empresa, "edCepEmpresa");
    edTelEmpresa = somenteLeitura(empresa, "edTelEmpresa");
    edCnpj = somenteLeitura(empresa, "edCnpj");
    edIe = somenteLeitura(empresa, "edIe");
    // The CNPJ mask only formats what is shown; the box is read-only and bound to cnpj.
    edCnpj->setInputMask(mascaraCnpj);
    // The company boxes are read-only and bound to the guest's own columns, which GravaConveniada
    // fills from the chosen company. The company's city and state have no binding; mostraCidades
    // writes them from idcidadeempresa.
    const std::pair<QLineEdit *, const char *> ligados[] = {{edEmpresa, "empresa"},     {edEnderecoEmpresa, "enderecoempresa"},
                                                            {edCepEmpresa, "cepempresa"}, {edTelEmpresa, "telempresa"},
                                                            {edCnpj, "cnpj"},             {edIe, "ie"}};
    for (const auto &[edit, campo] : ligados)
        FieldBinding::lineEdit(edit, qyHospede, QString::fromLatin1(campo));
    Button9 = new QPushButton(QStringLiteral("..."), empresa);
    Button9->setObjectName(QStringLiteral("Button9"));
    connect(Button9, &QPushButton::clicked, this, &TfmHospedes::Button9Click);
    edProfissao = FieldBinding::newLineEdit(empresa, QStringLiteral("edProfissao"), qyHospede, QStringLiteral("profissao"));

    auto *g = new QGridLayout(empresa);
    auto rotulo = [empresa](const QString &t) { return new QLabel(t, empresa); };
    g->addWidget(rotulo(QStringLiteral("Empresa")), 0, 0);
    g->addWidget(edEmpresa, 0, 1, 1, 3);
    g->addWidget(Button9, 0, 4);
    g->addWidget(rotulo(QStringLiteral("Endereço")), 1, 0);
    g->addWidget(edEnderecoEmpresa, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Cidade")), 2, 0);
    g->addWidget(edCidadeEmpresa, 2, 1);
    g->addWidget(rotulo(QStringLiteral("UF")), 2, 2);
    g->addWidget(edUfEmpresa, 2, 3);
    g->addWidget(rotulo(QStringLiteral("CEP")), 3, 0);
    g->addWidget(edCepEmpresa, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Telefone")), 3, 2);
    g->addWidget(edTelEmpresa, 3, 3);
    g->addWidget(rotulo(QStringLiteral("CNPJ")), 4, 0);
    g->addWidget(edCnpj, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Insc. Estadual")), 4, 2);
    g->addWidget(edIe, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Profissão")), 5, 0);
    g->addWidget(edProfissao, 5, 1, 1, 3);

    auto *outros = new QGroupBox(pagina);
    auto *f = new QFormLayout(outros);
    auto texto = [this, outros, f](const char *nome, const QString &rotulo, const QString &campo,
                                   FieldBinding::Case caixa = FieldBinding::Case::AsTyped) {
        auto *edit = FieldBinding::newLineEdit(outros, QString::fromLatin1(nome), qyHospede, campo, caixa);
        f->addRow(rotulo, edit);
        return edit;
    };
    edAcompanhantes = texto("edAcompanhantes", QStringLiteral("Acompanhantes"), QStringLiteral("acompanhantes"));
    edFnrh = texto("edFnrh", QStringLiteral("FNRH"), QStringLiteral("fnrh"));
    edRegistro = texto("edRegistro", QStringLiteral("Registro"), QStringLiteral("registro"));
    edCarro = texto("edCarro", QStringLiteral("Veículo"), QStringLiteral("carro"), FieldBinding::Case::Upper);
    edPlaca = texto("edPlaca", QStringLiteral("Placa"), QStringLiteral("placa"), FieldBinding::Case::Upper);

    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(empresa);
    layout->addWidget(outros);
    layout->addStretch();
}

void TfmHospedes::montaInformacoes(QWidget *pagina)
{
    auto *motivo = new QGroupBox(QStringLiteral("Motivo da Viagem"), pagina);
    motivo->setObjectName(QStringLiteral("edMotivo"));
    // Codes in button order: Turismo T, Negócio N, Convenção C, Outro O. A new guest starts with
    // O.
    edMotivo = grupoRadio(motivo, {QStringLiteral("Turismo"), QStringLiteral("Negócio"), QStringLiteral("Convenção"), QStringLiteral("Outro")}, 2);
    FieldBinding::radioGroup(edMotivo, qyHospede, QStringLiteral("motivoviagem"),
                             {QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")});
    auto *transporte = new QGroupBox(QStringLiteral("Meio de Transporte"), pagina);
    transporte->setObjectName(QStringLiteral("edTransporte"));
    edTransporte = grupoRadio(transporte,
                              {QStringLiteral("Avião"), QStringLiteral("Navio"), QStringLiteral("Automóvel"), QStringLiteral("Ônibus/Trem")}, 2);
    // Codes in button order: Avião A, Navio N, Automóvel C, Ônibus/Trem O. A new guest starts with
    // C.
    FieldBinding::radioGroup(edTransporte, qyHospede, QStringLiteral("meiotransporte"),
                             {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")});

    auto *cidades = new QGroupBox(pagina);
    edCidadeProced = somenteLeitura(cidades, "edCidadeProced");
    edUfProcedencia = somenteLeitura(cidades, "edUfProcedencia");
    edPaisProced = somenteLeitura(cidades, "edPaisProced");
    edCidadeDestino = somenteLeitura(cidades, "edCidadeDestino");
    edUfDestino = somenteLeitura(cidades, "edUfDestino");
    edPaisDestino = somenteLeitura(cidades, "edPaisDestino");
    // A double-click on either box clears that stored city through eventFilter, limpaProcedencia
    // and limpaDestino.
    for (QLineEdit *e : {edCidadeProced, edCidadeDestino}) {
        e->setToolTip(QStringLiteral("Duplo clique para apagar"));
        e->installEventFilter(this);
    }
    Button7 = new QPushButton(QStringLiteral("..."), cidades);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button8 = new QPushButton(QStringLiteral("..."), cidades);
    Button8->setObjectName(QStringLiteral("Button8"));
    connect(Button7, &QPushButton::clicked, this, &TfmHospedes::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TfmHospedes::Button8Click);
    auto *gc = new QGridLayout(cidades);
    gc->addWidget(new QLabel(QStringLiteral("Última procedência"), cidades), 0, 0);
    gc->addWidget(edCidadeProced, 0, 1);
    gc->addWidget(edUfProcedencia, 0, 2);
    gc->addWidget(edPaisProced, 0, 3);
    gc->addWidget(Button7, 0, 4);
    gc->addWidget(new QLabel(QStringLiteral("Próximo destino"), cidades), 1, 0);
    gc->addWidget(edCidadeDestino, 1, 1);
    gc->addWidget(edUfDestino, 1, 2);
    gc->addWidget(edPaisDestino, 1, 3);
    gc->addWidget(Button8, 1, 4);
    gc->setColumnStretch(1, 2);

    auto *descontos = new QGroupBox(QStringLiteral("Valor de Desconto (%)"), pagina);
    auto *fd = new QFormLayout(descontos);
    edDesconto = FieldBinding::newLineEdit(descontos, QStringLiteral("edDesconto"), qyHospede, QStringLiteral("desconto"));
    edDescontoHospedagem =
        FieldBinding::newLineEdit(descontos, QStringLiteral("edDescontoHospedagem"), qyHospede, QStringLiteral("descontohospedagem"));
    // Each validator accepts whole numbers from 0 to 100 only.
    for (QLineEdit *e : {edDesconto, edDescontoHospedagem})
        e->setValidator(new QIntValidator(0, 100, e));
    fd->addRow(QStringLiteral("Desconto no Produto"), edDesconto);
    fd->addRow(QStringLiteral("Desconto na Hospedagem"), edDescontoHospedagem);

    auto *vip = new QGroupBox(QStringLiteral("VIP"), pagina);
    edClienteVIP = new QCheckBox(QStringLiteral("Cliente VIP"), vip);
    edClienteVIP->setObjectName(QStringLiteral("edClienteVIP"));
    FieldBinding::checkBox(edClienteVIP, qyHospede, QStringLiteral("vip"));
    // clicked and not toggled: only a user's click starts enrolment. The binding checking the box
    // as the guest changes does not emit clicked.
    connect(edClienteVIP, &QCheckBox::clicked, this, &TfmHospedes::edClienteVIPClick);
    lbDigital = new QLabel(vip);
    lbDigital->setObjectName(QStringLiteral("lbDigital"));
    lbDigital->hide();
    auto *lv = new QHBoxLayout(vip);
    lv->addWidget(edClienteVIP);
    lv->addWidget(lbDigital);
    lv->addStretch();

    auto *limite = new QGroupBox(QStringLiteral("Limite de crédito"), pagina);
    edLimiteCredito = new EditValor(limite);
    edLimiteCredito->setObjectName(QStringLiteral("edLimiteCredito"));
    CampoValor::liga(edLimiteCredito, qyHospede, QStringLiteral("limitecredito"));
    (new QHBoxLayout(limite))->addWidget(edLimiteCredito);
    auto *visita = new QGroupBox(QStringLiteral("Última Visita"), pagina);
    edUltimaVisita = somenteLeitura(visita, "edUltimaVisita");
    (new QHBoxLayout(visita))->addWidget(edUltimaVisita);
    // The lambda is connected with the box as its context, so the connection ends when the box is
    // destroyed.
    auto mostraVisita = [this] {
        edUltimaVisita->setText(qyHospede->isOpen() && !qyHospede->isEmpty()
                                    ? qyHospede->field(QStringLiteral("ultimavisita")).displayText()
                                    : QString());
    };
    connect(qyHospede, &DataSet::currentChanged, edUltimaVisita, mostraVisita);
    connect(qyHospede, &DataSet::rowsReset, edUltimaVisita, mostraVisita);

    auto *g = new QGridLayout(pagina);
    g->addWidget(motivo, 0, 0);
    g->addWidget(transporte, 0, 1);
    g->addWidget(cidades, 1, 0, 1, 2);
    g->addWidget(descontos, 2, 0);
    g->addWidget(vip, 2, 1);
    g->addWidget(limite, 3, 0);
    g->addWidget(visita, 3, 1);
    g->setRowStretch(4, 1);
}

void TfmHospedes::montaOcorrencias(QWidget *pagina)
{
    auto *grupo = new QGroupBox(QStringLiteral("Ocorrências"), pagina);
    DBGrid1 = new QTableView(grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DataSetModel::attach(DBGrid1, qyOcorrencia, {{QStringLiteral("data"), QStringLiteral("Data"), {}}});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMaximumWidth(180);
    edObservacoes = new QPlainTextEdit(grupo);
    edObservacoes->setObjectName(QStringLiteral("edObservacoes"));
    edObservacoes->setReadOnly(true);
    // The grid shows only the date; the note of the current incident is shown here and cleared
    // when there is none.
    auto mostra = [this] {
        edObservacoes->setPlainText(qyOcorrencia->isOpen() && !qyOcorrencia->isEmpty()
                                        ? qyOcorrencia->field(QStringLiteral("observacao")).asString()
                                        : QString());
    };
    connect(qyOcorrencia, &DataSet::currentChanged, edObservacoes, mostra);
    connect(qyOcorrencia, &DataSet::rowsReset, edObservacoes, mostra);
    Button5 = new QPushButton(QStringLiteral("Adiciona"), grupo);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6 = new QPushButton(QStringLiteral("Exclui"), grupo);
    Button6->setObjectName(QStringLiteral("Button6"));
    connect(Button5, &QPushButton::clicked, this, &TfmHospedes::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfmHospedes::Button6Click);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(Button5);
    botoes->addWidget(Button6);
    botoes->addStretch();
    auto *l = new QHBoxLayout(grupo);
    l->addWidget(DBGrid1);
    l->addWidget(edObservacoes, 1);
    l->addLayout(botoes);
    (new QVBoxLayout(pagina))->addWidget(grupo);
}

// --- events of the guest list --------------------------------------------------------------

void TfmHospedes::ligaEventos()
{
    // Runs before the new row exists, so the permission check comes before any field is set.
    qyHospede->beforeInsert = [](DataSet &) { Rotinas::VerificaPermissaoIncluir(); };
    // m_incluindo marks the insert for afterPost and afterCancel. The codes O, C, F and N are the
    // new guest's defaults. carregaHospede then sees state Insert and gives every page the key 0.
    qyHospede->afterInsert = [this](DataSet &ds) {
        m_incluindo = true;
        ds.field(QStringLiteral("motivoviagem")).setValue(QStringLiteral("O"));
        ds.field(QStringLiteral("meiotransporte")).setValue(QStringLiteral("C"));
        ds.field(QStringLiteral("sexo")).setValue(QStringLiteral("F"));
        ds.field(QStringLiteral("vip")).setValue(QStringLiteral("N"));
        carregaHospede();
        lbDigital->hide();
        edHospede->clear();
        edHospede->setFocus();
    };
    // A blank or spaces-only name stops the post by throwing Abort, after the warning and with the
    // focus back on the name.
    qyHospede->beforePost = [this](DataSet &ds) {
        if (ds.field(QStringLiteral("nome")).asString().trimmed().isEmpty()) {
            Messages::warning(QStringLiteral("Favor informar o nome do hóspede"));
            edHospede->setFocus();
            throw Abort();
        }
    };
    // std::exchange reads and resets the flag in one step, so only the first post after an insert
    // repositions the window; later posts only reload the pages.
    qyHospede->afterPost = [this](DataSet &) {
        // A new guest takes its place by name among its neighbours.
        if (std::exchange(m_incluindo, false))
            m_janela->reopenHere();
        carregaHospede();
    };
    // A cancelled insert must not leave the flag set for the next post.
    qyHospede->afterCancel = [this](DataSet &) { m_incluindo = false; };
    // antesDeExcluir always ends by throwing Abort, so the DataSet's own delete never runs.
    qyHospede->beforeDelete = [this](DataSet &) { antesDeExcluir(); };
    // While the row is being edited the pages are not reloaded; afterPost reloads them once the
    // guest is saved.
    connect(qyHospede, &DataSet::currentChanged, this, [this] {
        if (!qyHospede->isEditing())
            carregaHospede();
    });
    connect(qyHospede, &DataSet::rowsReset, this, [this] {
        if (!qyHospede->isEditing())
            carregaHospede();
    });
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, &TfmHospedes::trocouPagina);
    // After a payment on the history page, the previous-debt label is worked out again.
    connect(paginaHistorico, &PaginaHistorico::pagamentoRegistrado, this, &TfmHospedes::MostraDebitoAnterior);
}

bool TfmHospedes::nascimentoInvalido() const { return !FieldBinding::readDate(edNascimento->text()).has_value(); }

int TfmHospedes::idHospede() const
{
    // 0 stands for no guest: a closed or empty list.
    if (!qyHospede->isOpen() || qyHospede->isEmpty())
        return 0;
    return qyHospede->value(QStringLiteral("idhospede")).toInt();
}

void TfmHospedes::abre()
{
    // The window loads from the first guest by name, and the registry goes back to its first page.
    m_janela->openFirst();
    TabbedNotebook1->setCurrentIndex(0);
    ModuloDados *dados = ModuloDados::atual();
    // The configuration is read again each time the registry opens. ModuloDados then carries the
    // current reader kind, and the guest fingerprint option counts as on only for "S".
    dados->qyConfig->isOpen() ? dados->qyConfig->refresh() : dados->qyConfig->open();
    dados->EngineDigital = dados->qyConfig->field(QStringLiteral("enginesdk")).asString();
    dados->UsaDigitalHospede = dados->qyConfig->field(QStringLiteral("digitalhospede")).asString() == QLatin1String("S");
    carregaHospede();
}

void TfmHospedes::carregaHospede()
{
    // A row being inserted has no saved key yet, so the pages get 0 in that case.
    const int id = qyHospede->state() == DataSetState::Insert ? 0 : idHospede();
    qyOcorrencia->close();
    qyOcorrencia->setParam(QStringLiteral("pidhospede"), id);
    qyOcorrencia->open();
    paginaFotos->abre(id);
    paginaDigitais->abre(id);
    // The history is read only while its page is on screen; otherwise trocouPagina reads it when
    // that page is entered.
    if (TabbedNotebook1->currentWidget() == paginaHistorico)
        paginaHistorico->abre(id);
    mostraCidades();
    mostraVip();
    MostraDebitoAnterior();
}

// Keeps the lookup's three texts in the Cidade, UF and Pais members, which mostraCidades reads
// back straight away.
void TfmHospedes::BuscaCidade(const QVariant &idCidade)
{
    const OperacoesHospede::TextosCidade textos = OperacoesHospede::BuscaCidade(idCidade);
    Cidade = textos.cidade;
    UF = textos.uf;
    Pais = textos.pais;
}

void TfmHospedes::mostraCidades()
{
    // A new guest shows the cities chosen for it while it waits for its name.
    const bool temHospede = qyHospede->isOpen() && (!qyHospede->isEmpty() || qyHospede->isEditing());
    // Each city key is looked up in turn through BuscaCidade, which overwrites the shared members.
    // Without a guest, a null QVariant is looked up.
    auto textos = [this, temHospede](const char *campo) {
        BuscaCidade(temHospede ? qyHospede->field(QString::fromLatin1(campo)).value() : QVariant());
        return OperacoesHospede::TextosCidade{Cidade, UF, Pais};
    };
    mostraTextos(edCidade, edUF, edPais, textos("idcidade"));
    mostraTextos(edCidadeEmpresa, edUfEmpresa, nullptr, textos("idcidadeempresa"));
    mostraTextos(edCidadeProced, edUfProcedencia, edPaisProced, textos("idcidadeprocedencia"));
    mostraTextos(edCidadeDestino, edUfDestino, edPaisDestino, textos("idcidadedestino"));
}

void TfmHospedes::mostraVip()
{
    lbDigital->hide();
    if (!qyHospede->isOpen() || qyHospede->isEmpty())
        return;
    // VIP use is read from config on every call, separately from qyConfig.
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select vip from config"));
    // Any answer other than "S", or a failed read, disables the VIP box.
    const bool vipAtivo = q.exec() && q.next() && q.value(0).toString() == QLatin1String("S");
    edClienteVIP->setEnabled(vipAtivo);
    // "Digital cadastrada" shows only when VIP is on and the guest's digital column is not empty.
    if (vipAtivo && !qyHospede->field(QStringLiteral("digital")).asString().isEmpty()) {
        lbDigital->setText(QStringLiteral("Digital cadastrada"));
        lbDigital->setStyleSheet(QStringLiteral("color: blue"));
        lbDigital->show();
    }
}

void TfmHospedes::trocouPagina(int pagina)
{
    // Going from page 0 to 4 stops the blinking; coming back from 4 to 0 works out the label again
    // and restarts it. m_paginaAnterior records the page being left.
    if (m_paginaAnterior == 0 && pagina != 0)
        Timer1->stop();
    if (pagina == 0 && m_paginaAnterior != 0)
        MostraDebitoAnterior();
    m_paginaAnterior = pagina;
    // Pages are matched by widget rather than by index. The history gets key 0 for a guest being
    // inserted.
    if (TabbedNotebook1->widget(pagina) == paginaHistorico)
        paginaHistorico->abre(qyHospede->state() == DataSetState::Insert ? 0 : idHospede());
    if (TabbedNotebook1->widget(pagina) == paginaDigitais)
        paginaDigitais->entra();
}

void TfmHospedes::MostraDebitoAnterior()
{
    if (!qyHospede->isOpen() || qyHospede->isEmpty())
        return;
    // The timer is stopped before anything is decided, so a label that ends up hidden never keeps
    // blinking.
    Timer1->stop();
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select exibedebitoanterior from config"));
    const bool leu = q.exec();
    // A successful read with the option off, or with no config row, hides the label. A failed read
    // goes on to the red message instead.
    if (leu && !(q.next() && q.value(0).toString() == QLatin1String("S"))) {
        lbDebitoAnterior->hide();
        return;
    }
    // A check that could not be read is told as such, in red, never as "no debt".
    const std::optional<int> debitos = leu ? OperacoesHospede::debitosAnteriores(idHospede()) : std::nullopt;
    if (!debitos) {
        lbDebitoAnterior->setText(QStringLiteral("Não foi possível verificar se consta débito anterior."));
        lbDebitoAnterior->setStyleSheet(QStringLiteral("color: red"));
    } else if (*debitos > 0) {
        lbDebitoAnterior->setText(QStringLiteral("Consta débito anterior. Quantidade: ") + QString::number(*debitos));
        lbDebitoAnterior->setStyleSheet(QStringLiteral("color: red"));
    } else {
        lbDebitoAnterior->setText(QStringLiteral("Não consta débito anterior."));
        lbDebitoAnterior->setStyleSheet(QStringLiteral("color: blue"));
    }
    lbDebitoAnterior->show();
    // The label blinks only while the first page is on screen.
    if (TabbedNotebook1->currentIndex() == 0)
        Timer1->start();
}

// --- buttons -------------------------------------------------------------------------------

void TfmHospedes::Button2Click()
{
    // Goes to page 0 first, so the guest that is found is seen with its main data.
    TabbedNotebook1->setCurrentIndex(0);
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"), QStringLiteral("hospede"),
                           QStringLiteral("nome,documento"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    const QVariant id = pesquisa.qyPesquisa->value(QStringLiteral("idhospede"));
    // When checkBrowseMode returns false, the current guest stays and the found one is not opened.
    if (!qyHospede->checkBrowseMode())
        return;
    // Loads the keyset window around the chosen key, and carregaHospede then refreshes the pages
    // for that guest.
    m_janela->openAtKey(id);
    carregaHospede();
}

void TfmHospedes::Button1Click()
{
    reject();
}

void TfmHospedes::reject()
{
    // m_fechando silences the focus checks in eventFilter while the dialog closes and lets a
    // second reject skip the confirmation. When ConfirmaGravacao is false, the flag is cleared and
    // the window stays open.
    if (!m_fechando) {
        m_fechando = true;
        // A save refused keeps the window open for the correction.
        if (!Rotinas::ConfirmaGravacao(*qyHospede)) {
            m_fechando = false;
            return;
        }
        qyOcorrencia->close();
        Timer1->stop();
    }
    QDialog::reject();
}

void TfmHospedes::btLancaHospedeClick()
{
    // Only a saved, non-empty current guest can be launched; accept closes the dialog with
    // Accepted.
    if (!qyHospede->isOpen() || !qyHospede->checkBrowseMode() || qyHospede->isEmpty())
        return;
    Timer1->stop();
    accept();
}

bool TfmHospedes::escolheCidade(const QString &campo)
{
    // id stays 0 when the lookup is cancelled, and then nothing is written.
    int id = 0;
    if (!PesquisaCidade(this, lbDescricao->text(), id))
        return false;
    return GravaCidade(campo, id);
}

bool TfmHospedes::GravaCidade(const QString &campo, int idCidade)
{
    // Needs a current guest, or one being edited while the table is still empty.
    if (!qyHospede->isOpen() || (qyHospede->isEmpty() && !qyHospede->isEditing()))
        return false;
    // A key of 0 or less writes null, which is how the double-click clearing works.
    qyHospede->field(campo).setValue(idCidade > 0 ? QVariant(idCidade) : QVariant());
    // A save refused (a new guest without its name) keeps the city in the row being edited:
    // shown, and stored with the guest.
    const bool gravado = qyHospede->post();
    mostraCidades();
    return gravado;
}

void TfmHospedes::Button3Click()
{
    // The focus moves on to the postal code only when the city was saved.
    if (escolheCidade(QStringLiteral("idcidade")))
        edCep->setFocus();
}

void TfmHospedes::Button7Click()
{
    if (escolheCidade(QStringLiteral("idcidadeprocedencia")))
        Button8->setFocus();
}

void TfmHospedes::Button8Click()
{
    // The next destination is not where the guest came from; a cancelled lookup stops asking.
    while (escolheCidade(QStringLiteral("idcidadedestino"))) {
        // The lookup stops when the destination is empty or differs from the procedence in city or
        // in state. Otherwise the user is warned and asked again, until a different city is chosen
        // or the lookup is cancelled.
        if (edCidadeDestino->text().isEmpty() || edCidadeDestino->text() != edCidadeProced->text() ||
            edUfDestino->text() != edUfProcedencia->text())
            return;
        Messages::warning(QStringLiteral("Última procedência é igual a cidade de destino. Favor aterar!"));
    }
}

// Both clearing calls go through GravaCidade with 0, which stores null and posts.
void TfmHospedes::limpaProcedencia() { GravaCidade(QStringLiteral("idcidadeprocedencia"), 0); }
void TfmHospedes::limpaDestino() { GravaCidade(QStringLiteral("idcidadedestino"), 0); }

void TfmHospedes::Button9Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idconveniada:idconveniada:N,nome:Nome:S,cnpj:CNPJ:S,ie:IE:S"), QStringLiteral("conveniada"),
                           QStringLiteral("nome,cnpj,ie"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    GravaConveniada(pesquisa.qyPesquisa->value(QStringLiteral("idconveniada")).toInt());
}

bool TfmHospedes::GravaConveniada(int idConveniada)
{
    if (!qyHospede->isOpen() || (qyHospede->isEmpty() && !qyHospede->isEditing()))
        return false;
    // The company is read from conveniada when chosen; a failed read or a missing row changes
    // nothing in the guest.
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select * from conveniada where idconveniada = :PIdConveniada"));
    q.bind(QStringLiteral("PIdConveniada"), idConveniada);
    if (!q.exec() || !q.next())
        return false;
    // Pairs of guest field and company column. A column absent from the result writes null into
    // its guest field.
    const std::pair<const char *, const char *> copia[] = {{"empresa", "NOME"},     {"enderecoempresa", "ENDERECO"},
                                                           {"telempresa", "TELEFONE1"}, {"cepempresa", "CEP"},
                                                           {"cnpj", "CNPJ"},          {"idcidadeempresa", "IDCIDADE"},
                                                           {"ie", "IE"}};
    const QSqlRecord registro = q.record();
    for (const auto &[campo, coluna] : copia) {
        const int indice = registro.indexOf(QString::fromLatin1(coluna));
        Field destino = qyHospede->field(QString::fromLatin1(campo));
        // A company value of 20 characters going into a guest field of size 10 keeps its first 10.
        // A null value, or a field reporting no size, is written unchanged.
        const QVariant valor = indice >= 0 ? q.value(indice) : QVariant();
        // The company's columns can be wider than the guest's (ie): the copy takes what fits.
        if (destino.size() > 0 && !valor.isNull())
            destino.setValue(cutToCharacters(valor.toString(), destino.size()));
        else
            destino.setValue(valor);
    }
    // When the post fails, the copied values stay in the row being edited.
    if (!qyHospede->post())
        return false;
    mostraCidades();
    return true;
}

void TfmHospedes::Button5Click()
{
    // An edit in progress is saved first, and a refused save stops here.
    if (qyHospede->isEditing() && !qyHospede->post())
        return;
    // After that save a new guest has a key, so an incident can be added to a guest that was just
    // created.
    if (!qyHospede->isOpen() || idHospede() == 0) {
        Messages::warning(QStringLiteral("Registro em edição! Salve-o para proceder essa opção!"));
        return;
    }
    TfmLancOcorr lancamento(this);
    lancamento.lbCliente->setText(qyHospede->field(QStringLiteral("nome")).asString());
    lancamento.lbData->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (lancamento.exec() != QDialog::Accepted)
        return;
    GravaOcorrencia(lancamento.ocorrencia());
}

bool TfmHospedes::GravaOcorrencia(const QString &texto)
{
    // Blank text, or no guest, stores nothing.
    if (texto.trimmed().isEmpty() || idHospede() == 0)
        return false;
    const QSqlDatabase db = ModuloDados::atual()->database();
    SqlQuery q(db, QStringLiteral("INSERT INTO ocorrencia (idhospede, data, observacao) VALUES (:pidhospede, :pdata, :pobservacao)"));
    q.bind(QStringLiteral("pidhospede"), idHospede()).bind(QStringLiteral("pdata"), Clock::today()).bind(QStringLiteral("pobservacao"), texto);
    // One operation, so a reply lost on the way is asked about instead of the note going in twice.
    if (const DatabaseError erro = Transaction::runOne(q); erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    qyOcorrencia->close();
    qyOcorrencia->open();
    // The list is ordered by data, so today's note is expected near the end, and last moves there.
    qyOcorrencia->last();
    return true;
}

void TfmHospedes::Button6Click()
{
    if (!qyOcorrencia->isOpen() || qyOcorrencia->isEmpty())
        return;
    if (!Messages::ask(QStringLiteral("Deseja excluir problema?")))
        return;
    // The selected incident only, even when the same text was noted twice that day.
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("DELETE FROM ocorrencia WHERE idocorrencia = :pidocorrencia AND idhospede = :pidhospede"));
    q.bind(QStringLiteral("pidocorrencia"), qyOcorrencia->value(QStringLiteral("idocorrencia")))
        .bind(QStringLiteral("pidhospede"), idHospede());
    // execOrReport reports a failure itself; the list is reread either way.
    q.execOrReport();
    qyOcorrencia->close();
    qyOcorrencia->open();
}

void TfmHospedes::edClienteVIPClick()
{
    lbDigital->hide();
    // Unchecking only hides the label; the stored fingerprint is left as it is.
    if (!edClienteVIP->isChecked())
        return;
    lbDigital->show();
    // The label is shown first, and cadastraDigitalVip writes its outcome into it and into the
    // box.
    PaginaDigitais::cadastraDigitalVip(this, qyHospede, lbDigital, edClienteVIP);
}

// --- deletion ------------------------------------------------------------------------------

namespace {
// The refusal of the deletion of a guest that has reservations ahead or is staying; false when none.
bool recusaExclusao(OperacoesHospede::Impedimento impedimento)
{
    // Each refusal shows its own warning and returns true; Nenhum falls through to false.
    switch (impedimento) {
    case OperacoesHospede::Impedimento::Reservas:
        Messages::show({QStringLiteral("Cliente Com Reservas !!"), QStringLiteral("AVISO"), Messages::Icon::Warning});
        return true;
    case OperacoesHospede::Impedimento::HospedagemAtiva:
        Messages::show({QStringLiteral("Cliente Com Hospedagem Ativa !!"), QStringLiteral("AVISO"), Messages::Icon::Warning});
        return true;
    case OperacoesHospede::Impedimento::Nenhum: break;
    }
    return false;
}
}

void TfmHospedes::antesDeExcluir()
{
    // A guest with no saved key has nothing to delete.
    const int id = idHospede();
    if (id == 0)
        throw Abort();
    DatabaseError erro;
    // A check that fails gives no value; the error it filled in is shown, and deletion stops.
    const std::optional<OperacoesHospede::Impedimento> impedimento = OperacoesHospede::impedimentoExclusao(id, Clock::today(), &erro);
    if (!impedimento) {
        Messages::error(DataSet::errorText(erro));
        throw Abort();
    }
    if (recusaExclusao(*impedimento))
        throw Abort();
    if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
        throw Abort();
    // The permission is checked only after the user has confirmed.
    Rotinas::VerificaPermissaoExcluir();
    // The deletion checks again under its own locks: another workstation may have booked the
    // guest while the question was open.
    const OperacoesHospede::ResultadoExclusao resultado = OperacoesHospede::excluiHospede(id, Clock::today());
    if (recusaExclusao(resultado.impedimento))
        throw Abort();
    // A database error goes to TrataErroExclusao with Abort as its action, and the deletion is
    // abandoned.
    if (resultado.erro.isValid()) {
        ErrorAction acao = ErrorAction::Abort;
        ModuloDados::atual()->TrataErroExclusao(*qyHospede, resultado.erro, acao);
        throw Abort();
    }
    // The guest is already gone, so the window is reopened and the pages reloaded before the final
    // Abort.
    reabreLista();
    // The rows are gone already; the list's own delete has nothing left to do.
    throw Abort();
}

void TfmHospedes::reabreLista()
{
    // The deleted guest's place: the next guest by name, or the previous after the last one.
    m_janela->reopenHere();
    carregaHospede();
}

bool TfmHospedes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Double-clicks are checked first, and only the two city boxes react to them.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == edCidadeProced)
            limpaProcedencia();
        else if (objeto == edCidadeDestino)
            limpaDestino();
    } else if (objeto == edNascimento && evento->type() == QEvent::FocusOut && !m_fechando) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Losing focus to a popup or to another window does not warn. The focus is put back
        // through a zero-delay timer, after the focus change in progress has finished.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && nascimentoInvalido()) {
            Messages::warning(nascimentoInvalidoTexto);
            QTimer::singleShot(0, edNascimento, [this] { edNascimento->setFocus(); });
        }
    } else if (objeto == edHospede && evento->type() == QEvent::FocusOut && !m_fechando && qyHospede->isEditing()) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && edHospede->text().trimmed().isEmpty()) {
            Messages::warning(QStringLiteral("Favor informar o nome do hóspede"));
            QTimer::singleShot(0, edHospede, [this] { edHospede->setFocus(); });
        }
    }
    // Every event is passed on to QDialog; the filter only watches.
    return QDialog::eventFilter(objeto, evento);
}
