/*
 * Builds the back office's main window and keeps it running. The constructor first creates the
 * five popup menus, then the white face with a banner and five picture-and-button shortcuts that
 * open those menus, a one-second clock and the three status bar panels. Every menu item and
 * submenu is recorded by object name in itens, and those given a right name are also recorded in
 * itensComDireito. Later calls use that record to look items up, attach actions with ligaItem, and
 * show or hide items by the user's rights. Closing the window and choosing Sair both go through
 * one confirmation, and that confirmation ends the session only once.
 */
#include "inicio/TfmMain.h"

#include "Clock.h"
#include "inicio/ImagensMain.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/SessaoPrograma.h"
#include "Sql.h"
#include "SqlTrace.h"
#include "inicio/TdmzDados.h"
#include "inicio/TextosMain.h"
#include "inicio/TfmSobre.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Global handle to the window. The constructor sets it; the destructor clears it only if it still
// points at that instance, so destroying an older window does not blank the pointer to a newer
// one.
TfmMain *fmMain = nullptr;

namespace {

// Side of each shortcut picture in pixels. The picture is drawn at this size and its label is
// fixed to it, so abreMenu's (60, 60) offset lands inside the square.
constexpr int ladoImagem = 96;
// Height of the banner. It also sets the banner text's left margin: int(92 * 1.05) = 96 pixels.
constexpr int alturaFaixa = 92;

// The data module's settings file, or nullptr while there is no data module, so the
// external-program and support-page actions fall back to their defaults instead of dereferencing a
// null module.
IniFile *arquivoIni() { return dmzDados ? dmzDados->ArqIni.get() : nullptr; }

} // namespace

// The menus are created before the face because novoAtalho hands each shortcut the pm menu
// pointers, which would still be null otherwise.
TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent)
{
    fmMain = this;
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Vesquim"));
    // Title, system menu, minimize and close only: there is no maximize button, in keeping with
    // the fixed size set below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    criaMenus();
    criaFace();

    // Ticks every 1000 ms, and each tick rewrites the date and time panels through Timer1Timer, so
    // criaFace must have made the panels before start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfmMain::Timer1Timer);
    Timer1->start();

    // Fixes the size at the layout's hint, but at least 760 pixels wide, the width the banner
    // picture is drawn for; a hint of 700×400 gives 760×400.
    setFixedSize(sizeHint().expandedTo(QSize(760, 0)));
    // Centres the window on its screen's available area: subtracting the window's local centre
    // from the screen's centre yields the top-left corner.
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

// --- face of the window -------------------------------------------------------------------------

void TfmMain::criaFace()
{
    // The stylesheet uses the object name Centro for the white background and the atalho dynamic
    // property, which novoAtalho sets, for the rounded hover frames.
    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    centro->setStyleSheet(QStringLiteral(
        "#Centro { background: white; }"
        "QFrame[atalho=\"true\"] { border-radius: 12px; }"
        "QFrame[atalho=\"true\"]:hover { background: #eef6f8; }"
        "QToolButton { border: none; font-size: 11pt; font-weight: 600; color: #334155; padding: 4px 10px; }"
        "QToolButton:hover { color: #0b4f6c; text-decoration: underline; }"));

    auto *faixa = new QLabel(centro);
    faixa->setObjectName(QStringLiteral("imgFaixa"));
    faixa->setFixedHeight(alturaFaixa);
    // Scaled contents stretch the 760-wide banner drawing to the label's real width.
    faixa->setScaledContents(true);
    faixa->setPixmap(ImagensMain::faixa(760, alturaFaixa));
    // Both texts are children of the banner label, laid over it with a transparent background.
    auto *produto = new QLabel(QStringLiteral("Vesquim - Controle de Hotéis e Pousadas"), faixa);
    produto->setObjectName(QStringLiteral("lbProduto"));
    produto->setStyleSheet(QStringLiteral("color: rgba(255,255,255,200); font-size: 10pt; background: transparent;"));
    Label4 = new QLabel(QStringLiteral("Módulo Administrativo"), faixa);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: white; font-size: 20pt; font-weight: bold; background: transparent;"));
    auto *textosFaixa = new QVBoxLayout(faixa);
    // A left margin of int(92 * 1.05) = 96 pixels starts the texts 96 pixels in; the other margins
    // are fixed.
    textosFaixa->setContentsMargins(int(alturaFaixa * 1.05), 14, 16, 18);
    textosFaixa->setSpacing(0);
    textosFaixa->addWidget(produto);
    textosFaixa->addWidget(Label4);

    auto *atalhos = new QHBoxLayout;
    atalhos->setContentsMargins(22, 26, 22, 22);
    atalhos->setSpacing(8);
    // Each shortcut gets the menu that its picture and button open with a left click, plus a
    // second menu for the button's right click; for Configurações and Utilitários that second menu
    // is pmRelatorios.
    atalhos->addWidget(novoAtalho(QStringLiteral("imgCadastro"), QStringLiteral("spCadastros"), QStringLiteral("&Cadastros"),
                                  ImagensMain::Imagem::Cadastros, pmCadastros, pmCadastros));
    atalhos->addWidget(novoAtalho(QStringLiteral("imgRelatorios"), QStringLiteral("spRelatorios"), QStringLiteral("&Relatórios"),
                                  ImagensMain::Imagem::Relatorios, pmRelatorios, pmRelatorios));
    atalhos->addWidget(novoAtalho(QStringLiteral("imgConfiguracoes"), QStringLiteral("spConfiguracoes"),
                                  QStringLiteral("C&onfigurações"), ImagensMain::Imagem::Configuracoes, pmConfiguracao,
                                  pmRelatorios));
    atalhos->addWidget(novoAtalho(QStringLiteral("imgUtilitarios"), QStringLiteral("SpeedButton3"), QStringLiteral("&Utilitários"),
                                  ImagensMain::Imagem::Utilitarios, pmUtilitarios, pmRelatorios));
    atalhos->addWidget(novoAtalho(QStringLiteral("imgContas"), QStringLiteral("SpeedButton4"), QStringLiteral("Co&ntas"),
                                  ImagensMain::Imagem::Contas, pmContas, pmContas));

    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(faixa);
    coluna->addLayout(atalhos);
    // The stretch keeps the banner and shortcuts at the top when the window is taller than they
    // need.
    coluna->addStretch();
    setCentralWidget(centro);

    // Fills paineis with the three status bar panels, which painelStatus, mostraRelogio and
    // iniciaSessao later index from 0 to 2.
    SessaoPrograma::criaPaineis(statusBar(), paineis);
}

// Builds one shortcut: a hoverable frame holding the picture and a flat button, both opening the
// same popup menu on a left click. The frame has no parent until the caller adds it to a layout.
QWidget *TfmMain::novoAtalho(const QString &nomeImagem, const QString &nomeBotao, const QString &legenda, ImagensMain::Imagem imagem,
                             QMenu *menu, QMenu *menuDoBotao)
{
    auto *atalho = new QFrame;
    // Matched by the QFrame[atalho="true"] stylesheet rules; WA_Hover makes the :hover rule
    // repaint as the mouse enters and leaves.
    atalho->setProperty("atalho", true);
    atalho->setAttribute(Qt::WA_Hover);

    auto *figura = new QLabel(atalho);
    figura->setObjectName(nomeImagem);
    figura->setPixmap(ImagensMain::desenha(imagem, ladoImagem));
    figura->setFixedSize(ladoImagem, ladoImagem);
    figura->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the window filters the picture's events, and menuDaImagem
    // tells eventFilter which menu belongs to that picture.
    figura->installEventFilter(this);
    menuDaImagem.insert(figura, menu);

    auto *botao = new QToolButton(atalho);
    botao->setObjectName(nomeBotao);
    botao->setText(legenda);
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    // The lambda captures the picture, not the button, so the menu opens at the same spot
    // whichever of the two is clicked.
    connect(botao, &QToolButton::clicked, this, [this, menu, figura] { abreMenu(menu, figura); });
    // CustomContextMenu turns a right click into customContextMenuRequested with a point in button
    // coordinates, which is mapped to global coordinates before the popup.
    botao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(botao, &QWidget::customContextMenuRequested, this,
            [botao, menuDoBotao](const QPoint &ponto) { menuDoBotao->popup(botao->mapToGlobal(ponto)); });

    auto *coluna = new QVBoxLayout(atalho);
    coluna->setContentsMargins(10, 14, 10, 8);
    coluna->setSpacing(6);
    coluna->addWidget(figura, 0, Qt::AlignHCenter);
    coluna->addWidget(botao, 0, Qt::AlignHCenter);
    return atalho;
}

// qobject_cast yields nullptr for a non-widget, and menuDaImagem never holds nullptr, so only
// registered pictures open a menu. A left-button release is consumed by returning true; every
// other event, right clicks included, goes on to the base class.
bool TfmMain::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *imagem = qobject_cast<QWidget *>(objeto);
    if (evento->type() == QEvent::MouseButtonRelease && menuDaImagem.contains(imagem)
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        abreMenu(menuDaImagem.value(imagem), imagem);
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Pops the menu at (60, 60) in picture coordinates, just right of and below the 96-pixel picture's
// centre. popup returns at once rather than blocking as exec would.
void TfmMain::abreMenu(QMenu *menu, QWidget *imagem) { menu->popup(imagem->mapToGlobal(QPoint(60, 60))); }

// --- menus --------------------------------------------------------------------------------------

QMenu *TfmMain::novoMenu(const QString &nome)
{
    // Parented to the window, so Qt deletes the menu together with it.
    auto *menu = new QMenu(this);
    menu->setObjectName(nome);
    return menu;
}

// Every item starts disabled and is registered by name in itens; a non-empty direito also lists it
// in itensComDireito for aplicaDireitos. An empty legenda, as for Quartos1, is filled in later by
// atualizaLegendasQuarto. Inserting the same name twice would leave itens holding only the later
// action.
QAction *TfmMain::novoItem(QMenu *menu, const QString &nome, const QString &legenda, const QString &direito)
{
    QAction *acao = menu->addAction(legenda);
    acao->setObjectName(nome);
    acao->setEnabled(false);  // until the form it opens is attached
    itens.insert(nome, acao);
    if (!direito.isEmpty())
        itensComDireito.append({acao, direito});
    return acao;
}

QMenu *TfmMain::novoSubmenu(QMenu *menu, const QString &nome, const QString &legenda, const QString &direito)
{
    // Unlike novoItem, the submenu's action stays enabled, so the submenu opens even while none of
    // its items are attached. Its menuAction carries the name, so item() and aplicaDireitos reach
    // the entry shown in the parent menu.
    QMenu *submenu = menu->addMenu(legenda);
    submenu->setObjectName(nome);
    submenu->menuAction()->setObjectName(nome);
    itens.insert(nome, submenu->menuAction());
    if (!direito.isEmpty())
        itensComDireito.append({submenu->menuAction(), direito});
    return submenu;
}

// The five pm menus must exist before their fillers run and before criaFace hands them to the
// shortcuts.
void TfmMain::criaMenus()
{
    pmCadastros = novoMenu(QStringLiteral("pmCadastros"));
    pmRelatorios = novoMenu(QStringLiteral("pmRelatorios"));
    pmConfiguracao = novoMenu(QStringLiteral("pmConfiguracao"));
    pmUtilitarios = novoMenu(QStringLiteral("pmUtilitarios"));
    pmContas = novoMenu(QStringLiteral("pmContas"));
    criaMenuCadastros();
    criaMenuRelatorios();
    criaMenuConfiguracao();
    criaMenuUtilitarios();
    criaMenuContas();
    // Runs last because it needs Quartos1 and Quartos2. At construction dmzDados may still be
    // null, which gives the default word; iniciaSessao runs it again later.
    atualizaLegendasQuarto();
}

void TfmMain::criaMenuCadastros()
{
    QMenu *m = pmCadastros;
    // The third argument names the field in the user's permission row; items without one are never
    // touched by aplicaDireitos.
    novoItem(m, QStringLiteral("Classificaes1"), QStringLiteral("&Classificações"), QStringLiteral("cclassificacao"));
    // No caption here: the text comes from the house's room word.
    novoItem(m, QStringLiteral("Quartos1"), QString(), QStringLiteral("cquarto"));
    novoItem(m, QStringLiteral("Hspedes3"), QStringLiteral("&Hóspedes"), QStringLiteral("chospede"));
    novoItem(m, QStringLiteral("Fornecedores3"), QStringLiteral("&Fornecedores"), QStringLiteral("cfornecedor"));
    novoItem(m, QStringLiteral("Conveniadas1"), QStringLiteral("Empresas"));
    m->addSeparator();
    novoItem(m, QStringLiteral("Pas1"), QStringLiteral("&País"));
    novoItem(m, QStringLiteral("Estado1"), QStringLiteral("&Estado"));
    novoItem(m, QStringLiteral("Cidade1"), QStringLiteral("C&idade"));
    novoItem(m, QStringLiteral("Banco1"), QStringLiteral("&Banco"));
    m->addSeparator();
    novoItem(m, QStringLiteral("Alquota1"), QStringLiteral("Alíquotas"), QStringLiteral("caliquota"));
    novoItem(m, QStringLiteral("Formadepagamentos1"), QStringLiteral("Forma de &pagamento"), QStringLiteral("cformapag"));
    novoItem(m, QStringLiteral("Cartodecrdito2"), QStringLiteral("Ca&rtão de crédito"), QStringLiteral("ccartao"));
    novoItem(m, QStringLiteral("Feriados3"), QStringLiteral("&Feriados/Temporadas"), QStringLiteral("cferiados"));
    novoItem(m, QStringLiteral("iposDeSangria1"), QStringLiteral("Tipos De Sa&ngria"));
    m->addSeparator();
    QMenu *restaurante = novoSubmenu(m, QStringLiteral("Restaurante1"), QStringLiteral("&Restaurante"), QStringLiteral("crestaurante"));
    novoItem(restaurante, QStringLiteral("Mesas2"), QStringLiteral("&Mesas"));
    novoItem(restaurante, QStringLiteral("Garons1"), QStringLiteral("&Garçons"));
    QMenu *produtos = novoSubmenu(m, QStringLiteral("Produtos1"), QStringLiteral("&Produtos"), QStringLiteral("cproduto"));
    novoItem(produtos, QStringLiteral("Grupodeestoque2"), QStringLiteral("&Grupo de estoque"));
    novoItem(produtos, QStringLiteral("Descritivo2"), QStringLiteral("&Descritivo"));
    novoItem(produtos, QStringLiteral("Notafiscal1"), QStringLiteral("&Nota fiscal"));
    novoItem(produtos, QStringLiteral("EntradaSada2"), QStringLiteral("&Entrada/Saída"));
    novoItem(produtos, QStringLiteral("Frigobar1"), QStringLiteral("&Frigobar"));
    novoItem(produtos, QStringLiteral("Pratos2"), QStringLiteral("&Pratos"));
    QMenu *despesas = novoSubmenu(m, QStringLiteral("Despesas3"), QStringLiteral("&Despesas"), QStringLiteral("cdespesa"));
    novoItem(despesas, QStringLiteral("Lanamento1"), QStringLiteral("&Lançamentos"));
    novoItem(despesas, QStringLiteral("Grupodeplanodecontas1"), QStringLiteral("&Grupo de plano de contas"));
    novoItem(despesas, QStringLiteral("Subgrupos2"), QStringLiteral("&Subgrupos"));
    m->addSeparator();
    novoItem(m, QStringLiteral("Descontodefidelidade2"), QStringLiteral("De&sconto de fidelidade"), QStringLiteral("cdescontofid"));
    novoItem(m, QStringLiteral("Normas1"), QStringLiteral("Normas"));
    novoItem(m, QStringLiteral("PontosDeVenda1"), QStringLiteral("Pontos De Venda"));
}

void TfmMain::criaMenuRelatorios()
{
    QMenu *cadastros = novoSubmenu(pmRelatorios, QStringLiteral("Cadastros1"), QStringLiteral("&Cadastros"));
    novoItem(cadastros, QStringLiteral("Classificao1"), QStringLiteral("P&reços"), QStringLiteral("rpreco"));
    novoItem(cadastros, QStringLiteral("Quartos2"), QString(), QStringLiteral("rquarto"));
    novoItem(cadastros, QStringLiteral("Hspedes1"), QStringLiteral("&Hóspedes"), QStringLiteral("rhospede"));
    novoItem(cadastros, QStringLiteral("Fornecedores1"), QStringLiteral("F&ornecedores"), QStringLiteral("rfornecedor"));
    novoItem(cadastros, QStringLiteral("Estoque1"), QStringLiteral("&Estoque"), QStringLiteral("restoque"));
    QMenu *planos = novoSubmenu(cadastros, QStringLiteral("Planosdecontas2"), QStringLiteral("&Planos de contas"),
                                QStringLiteral("rplanoconta"));
    novoItem(planos, QStringLiteral("SubGrupos1"), QStringLiteral("&Grupos"));
    novoItem(planos, QStringLiteral("Grupos2"), QStringLiteral("&SubGrupos"));
    novoItem(cadastros, QStringLiteral("Despesas1"), QStringLiteral("&Despesas"), QStringLiteral("rdespesa"));
    novoItem(cadastros, QStringLiteral("Feriados1"), QStringLiteral("&Feriados/Temporadas"));

    QMenu *g = novoSubmenu(pmRelatorios, QStringLiteral("Gerenciais1"), QStringLiteral("&Gerenciais"));
    novoItem(g, QStringLiteral("Visitas1"), QStringLiteral("&Visitas"));
    novoItem(g, QStringLiteral("Placas1"), QStringLiteral("Veí&culos"));
    novoItem(g, QStringLiteral("Ocupados1"), QStringLiteral("&Ocupados"));
    novoItem(g, QStringLiteral("Anormalidades2"), QStringLiteral("&Anormalidades"), QStringLiteral("ranormalidade"));
    QMenu *hospedagens = novoSubmenu(g, QStringLiteral("Hospedagens1"), QStringLiteral("&Hospedagens"));
    novoItem(hospedagens, QStringLiteral("Descritivo1"), QStringLiteral("&Quitadas"));
    novoItem(hospedagens, QStringLiteral("NoQuitadas1"), QStringLiteral("&Não Quitadas"));
    novoItem(hospedagens, QStringLiteral("Historico1"), QStringLiteral("Historico"));
    novoItem(hospedagens, QStringLiteral("ResumoAnaltico1"), QStringLiteral("Resumo Analítico"));
    novoItem(hospedagens, QStringLiteral("ResumoHospedagens1"), QStringLiteral("R&esumo Descritivo"));
    novoItem(hospedagens, QStringLiteral("Mapadehospedagem1"), QStringLiteral("Mapa de &Hospedagem"));
    novoItem(g, QStringLiteral("Consumo1"), QStringLiteral("&Extrato de consumo"));
    novoItem(g, QStringLiteral("FormadePagamento1"), QStringLiteral("Forma de &Pagamento"));
    novoItem(g, QStringLiteral("Estoque2"), QStringLiteral("&Lançamento de estoque "));
    novoItem(g, QStringLiteral("Hspedesaniversariantes1"), QStringLiteral("&Hóspedes aniversariantes"));
    novoItem(g, QStringLiteral("Estoqueabaixodomnimo1"), QStringLiteral("Es&toque abaixo do mínimo"));
    novoItem(g, QStringLiteral("Vencimentodeprodutos1"), QStringLiteral("V&encimento de produtos do estoque"));
    g->addSeparator();
    // Both account reports share the right rselecaocontas, so one permission field shows or hides
    // the pair.
    novoItem(g, QStringLiteral("Contasareceber2"), QStringLiteral("Contas a &receber"), QStringLiteral("rselecaocontas"));
    novoItem(g, QStringLiteral("Contasapagar2"), QStringLiteral("Contas a &pagar"), QStringLiteral("rselecaocontas"));
    novoItem(g, QStringLiteral("Adiantamentos1"), QStringLiteral("Adiantamentos"));
    novoItem(g, QStringLiteral("MovimentaoDiria1"), QStringLiteral("&Movimentação do Caixa"));
    novoItem(g, QStringLiteral("Sangrias1"), QStringLiteral("Sang&rias"));
    QMenu *cofre = novoSubmenu(g, QStringLiteral("CofreGeral2"), QStringLiteral("C&ofre"));
    // The two cofre items likewise share rcaixa.
    novoItem(cofre, QStringLiteral("Geral1"), QStringLiteral("&Movimentação"), QStringLiteral("rcaixa"));
    novoItem(cofre, QStringLiteral("CofreGeral1"), QStringLiteral("&Geral"), QStringLiteral("rcaixa"));
    QMenu *reservas = novoSubmenu(g, QStringLiteral("Reservas1"), QStringLiteral("&Reservas"));
    novoItem(reservas, QStringLiteral("Checkin1"), QStringLiteral("&Pago"));
    novoItem(reservas, QStringLiteral("Checkinsemadiantamento1"), QStringLiteral("&A pagar"));
    novoItem(reservas, QStringLiteral("Canceladas1"), QStringLiteral("&Canceladas"));
    novoItem(g, QStringLiteral("Recibosanteriores1"), QStringLiteral("&Reemissão de recibos"));
    novoItem(g, QStringLiteral("Recibosquitados1"), QStringLiteral("&Recibos quitados"));
    g->addSeparator();
    QMenu *pabx = novoSubmenu(g, QStringLiteral("PABX1"), QStringLiteral("&PABX"));
    novoItem(pabx, QStringLiteral("Chamadas1"), QStringLiteral("&Chamadas"));
    QMenu *restaurante = novoSubmenu(g, QStringLiteral("Restaurante2"), QStringLiteral("&Restaurante"));
    novoItem(restaurante, QStringLiteral("Pratos1"), QStringLiteral("&Pratos"));
    novoItem(restaurante, QStringLiteral("PrestadoresdeServio1"), QStringLiteral("P&restadores de Serviço"));
    novoItem(restaurante, QStringLiteral("Garons2"), QStringLiteral("Garçons"));
    novoItem(restaurante, QStringLiteral("Mesas1"), QStringLiteral("Mesas"));
    novoItem(restaurante, QStringLiteral("Refeies1"), QStringLiteral("Refeições"));
    novoItem(restaurante, QStringLiteral("Pedidos1"), QStringLiteral("Pedidos"));
    novoItem(restaurante, QStringLiteral("SelfService1"), QStringLiteral("Self-Service"));
    novoItem(g, QStringLiteral("MonitorGrafico1"), QStringLiteral("Monitor Grafico"));
}

void TfmMain::criaMenuConfiguracao()
{
    QMenu *m = pmConfiguracao;
    novoItem(m, QStringLiteral("Configuraesgerias1"), QStringLiteral("&Configurações gerais"), QStringLiteral("cogerais"));
    novoItem(m, QStringLiteral("Formatodeimportaesligaestarifadas1"), QStringLiteral("&Formato de importações (ligações tarifadas)"),
             QStringLiteral("coformimporta"));
    // The PABX settings are not offered: the submenu stays hidden and disabled for the whole run.
    QMenu *pabx = novoSubmenu(m, QStringLiteral("PABX2"), QStringLiteral("PABX"));
    novoItem(pabx, QStringLiteral("TArifas3"), QStringLiteral("&Tarifas"), QStringLiteral("cotarifas"));
    novoItem(pabx, QStringLiteral("Formatodecaptura2"), QStringLiteral("&Formato de captura"), QStringLiteral("coformcaptura"));
    pabx->menuAction()->setVisible(false);
    pabx->menuAction()->setEnabled(false);
    novoItem(m, QStringLiteral("Impressoras1"), QStringLiteral("Impressoras"));
}

void TfmMain::criaMenuUtilitarios()
{
    QMenu *m = pmUtilitarios;
    novoItem(m, QStringLiteral("Exclusodemovimentos2"), QStringLiteral("&Exclusão de movimentos"), QStringLiteral("uexclusaomov"));
    novoItem(m, QStringLiteral("Permissodeacesso1"), QStringLiteral("&Permissão de acesso"), QStringLiteral("ufuncionario"));
    // Backup is governed by the same right as Exclusão de movimentos, uexclusaomov.
    novoItem(m, QStringLiteral("Backupdosistema1"), QStringLiteral("Bac&kup do sistema"), QStringLiteral("uexclusaomov"));
    m->addSeparator();
    novoItem(m, QStringLiteral("Blocodenotas2"), QStringLiteral("&Bloco de notas"));
    novoItem(m, QStringLiteral("Calculadora1"), QStringLiteral("&Calculadora"));
    novoItem(m, QStringLiteral("ExportaodeEmails1"), QStringLiteral("Exportação de Emails"));
    m->addSeparator();
    QMenu *suporte = novoSubmenu(m, QStringLiteral("Suporte1"), QStringLiteral("&Suporte"));
    novoItem(suporte, QStringLiteral("OnLine1"), QStringLiteral("&On-Line"));
    // Registered but hidden. It has no right, so aplicaDireitos never shows it, and ligaItem would
    // only enable it.
    novoItem(suporte, QStringLiteral("Remoto1"), QStringLiteral("&Remoto"))->setVisible(false);
    novoItem(m, QStringLiteral("Sobre2"), QStringLiteral("S&obre"));
    m->addSeparator();
    novoItem(m, QStringLiteral("Sair1"), QStringLiteral("Sai&r"));

    // Only these five items are attached here; every other item stays disabled until some other
    // code calls ligaItem with its name.
    ligaItem(QStringLiteral("Blocodenotas2"), [this] { Blocodenotas2Click(); });
    ligaItem(QStringLiteral("Calculadora1"), [this] { Calculadora1Click(); });
    ligaItem(QStringLiteral("OnLine1"), [this] { OnLine1Click(); });
    ligaItem(QStringLiteral("Sobre2"), [this] { Sobre2Click(); });
    ligaItem(QStringLiteral("Sair1"), [this] { Sair1Click(); });
}

void TfmMain::criaMenuContas()
{
    novoItem(pmContas, QStringLiteral("Contasareceber1"), QStringLiteral("Contas a &receber"), QStringLiteral("fcontareceber"));
    novoItem(pmContas, QStringLiteral("Contasapagar1"), QStringLiteral("Contas a &pagar"), QStringLiteral("fcontapagar"));
}

// QHash::value gives a default QPointer for an unknown name, and a QPointer reads as nullptr once
// its action has been deleted.
QAction *TfmMain::item(const QString &objectName) const { return itens.value(objectName); }

// When the item already has an action, the earlier connection is disconnected first, so calling
// ligaItem twice for one item runs only the newer action, once per trigger.
bool TfmMain::ligaItem(const QString &objectName, std::function<void()> acao)
{
    QAction *alvo = item(objectName);
    if (!alvo) {
        qWarning("TfmMain::ligaItem: no menu item named %s", qPrintable(objectName));
        return false;
    }
    if (acoesLigadas.contains(objectName))
        disconnect(acoesLigadas.take(objectName));
    // The std::function is moved into the lambda that the connection owns; the connection is kept
    // by name for a later replacement.
    acoesLigadas.insert(objectName, connect(alvo, &QAction::triggered, this, [acao = std::move(acao)] { acao(); }));
    alvo->setEnabled(true);
    return true;
}

void TfmMain::atualizaLegendasQuarto()
{
    // A house that has not named its rooms yet still gets an item it can read.
    QString palavra = dmzDados ? dmzDados->DescricaoQuarto.trimmed() : QString();
    if (palavra.isEmpty())
        palavra = QStringLiteral("Quartos");
    // Both lookups rely on criaMenuCadastros and criaMenuRelatorios having created these items. A
    // room word such as Apartamentos gives Apartamentos and Apartamentos (Situação).
    item(QStringLiteral("Quartos1"))->setText(palavra);
    item(QStringLiteral("Quartos2"))->setText(palavra + QStringLiteral(" (Situação)"));
}

// --- rights and session -------------------------------------------------------------------------

void TfmMain::aplicaDireitos(DataSet &permissoDoUsuario)
{
    // Exact match only: "S" shows the item, and any other text, empty included, hides it. The
    // QPointer test skips actions that were already destroyed.
    for (const auto &[acao, direito] : std::as_const(itensComDireito)) {
        if (acao)
            acao->setVisible(permissoDoUsuario.field(direito).asString() == QLatin1String("S"));
    }
    // The PABX settings stay hidden whatever the rights say.
    item(QStringLiteral("PABX2"))->setVisible(false);
}

// Needs dmzDados and the panels from criaFace. mostraRelogio fills the date and time at once
// instead of waiting for the next tick.
void TfmMain::iniciaSessao()
{
    paineis[0]->setText(dmzDados->LoginAtual);
    mostraRelogio();
    SessaoPrograma::iniciaTraceSql(*dmzDados, QStringLiteral("AD"));
    atualizaLegendasQuarto();
    Rotinas::RegistraAnormalidade(1);
    // Reads only the first row of config. If the statement fails or returns no rows, both flags
    // keep their previous values; tabelapreco must be the text 1 and cupomfiscal the text S to set
    // them.
    SqlQuery config(dmzDados->database(), QStringLiteral("select cupomfiscal, tabelapreco from config"));
    if (config.exec() && config.next()) {
        dmzDados->PrecoDiversificado = config.value(QStringLiteral("tabelapreco")).toString() == QLatin1String("1");
        dmzDados->UsaCupomFiscal = config.value(QStringLiteral("cupomfiscal")).toString() == QLatin1String("S");
    }
}

// --- clock --------------------------------------------------------------------------------------

void TfmMain::Timer1Timer() { mostraRelogio(); }

// Takes one instant, so the date and time panels cannot disagree across midnight as two separate
// reads could.
void TfmMain::mostraRelogio()
{
    const QDateTime agora = Clock::now();
    paineis[1]->setText(TextosMain::dataDoPainel(agora.date()));
    paineis[2]->setText(TextosMain::horaDoPainel(agora.time()));
}

// Indices outside 0–2 give an empty string rather than reading past the three panels.
QString TfmMain::painelStatus(int indice) const
{
    return (indice >= 0 && indice < 3) ? paineis[indice]->text() : QString();
}

// --- exit ---------------------------------------------------------------------------------------

bool TfmMain::confirmaSaida()
{
    // Once the session has ended, later calls, such as a close event after Sair, return true
    // without asking again.
    if (encerrado)
        return true;
    if (!Messages::ask(QStringLiteral("Sair do sistema?")))
        return false;
    // The audit code and the end of the SQL trace come before the data module ends, and encerrado
    // is set before Encerra, so any close request raised during it passes straight through.
    Rotinas::RegistraAnormalidade(2);
    SqlTrace::stop();
    encerrado = true;
    dmzDados->Encerra();
    return true;
}

// Nothing here closes the window itself; answering No leaves everything running.
void TfmMain::Sair1Click() { confirmaSaida(); }

// Sends the window's close button through the same confirmation; answering No ignores the event
// and keeps the window open.
void TfmMain::closeEvent(QCloseEvent *event)
{
    if (confirmaSaida())
        event->accept();
    else
        event->ignore();
}

// --- utilities ----------------------------------------------------------------------------------

void TfmMain::iniciaProgramaExterno(const QString &chave, const QStringList &candidatos)
{
    QString comando;
    // The trimmed HOTEL.INI value wins; the candidates are tried only when that value is empty or
    // there is no settings file.
    if (IniFile *ini = arquivoIni())
        comando = ini->readString(IniFile::secaoConfig, chave).trimmed();
    if (comando.isEmpty()) {
        // Defaults to the first candidate even if none is found on PATH, so the warning below
        // still names a program; an empty list leaves the command empty.
        comando = candidatos.value(0);
        for (const QString &candidato : candidatos) {
            if (!QStandardPaths::findExecutable(candidato).isEmpty()) {
                comando = candidato;
                break;
            }
        }
    }
    // splitCommand honours quotes, so "gedit --new-window" gives the program gedit and the
    // argument --new-window. An empty command gives no program and goes straight to the warning.
    QStringList argumentos = QProcess::splitCommand(comando);
    const QString programa = argumentos.isEmpty() ? QString() : argumentos.takeFirst();
    // startDetached leaves the program running on its own; a failure to start is the only case
    // reported.
    if (programa.isEmpty() || !QProcess::startDetached(programa, argumentos)) {
        Messages::warning(QStringLiteral("Não foi possível iniciar o programa \"%1\".\r"
                                         "Informe o programa em HOTEL.INI, seção [CONFIG], chave %2.")
                              .arg(comando, chave));
    }
}

void TfmMain::Blocodenotas2Click()
{
    // The candidates are tried in this order, so the first editor found on PATH is the one
    // started.
    iniciaProgramaExterno(QStringLiteral("BlocoDeNotas"),
                          {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("mousepad"),
                           QStringLiteral("kate"), QStringLiteral("xed"), QStringLiteral("pluma"), QStringLiteral("leafpad")});
}

void TfmMain::Calculadora1Click()
{
    iniciaProgramaExterno(QStringLiteral("Calculadora"),
                          {QStringLiteral("gnome-calculator"), QStringLiteral("galculator"), QStringLiteral("kcalc"),
                           QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

void TfmMain::OnLine1Click()
{
    QString endereco;
    if (IniFile *ini = arquivoIni())
        endereco = ini->readString(IniFile::secaoConfig, QStringLiteral("PaginaSuporte")).trimmed();
    if (endereco.isEmpty()) {
        Messages::warning(QStringLiteral("O endereço da página de suporte não foi configurado.\r"
                                         "Informe-o em HOTEL.INI, seção [CONFIG], chave PaginaSuporte."));
        return;
    }
    // Only web pages: the address must not start other programs through the desktop.
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        Messages::warning(QStringLiteral("Endereço da página de suporte inválido: %1").arg(endereco));
        return;
    }
    // openUrl hands the address to the desktop's default handler; false means it could not be
    // opened.
    if (!QDesktopServices::openUrl(url))
        Messages::warning(QStringLiteral("Não foi possível abrir a página de suporte %1").arg(endereco));
}

void TfmMain::Sobre2Click()
{
    // A dialog on the stack, shown modally and destroyed when exec returns.
    TfmSobre sobre(this);
    sobre.exec();
}
