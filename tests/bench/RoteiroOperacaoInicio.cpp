// The front desk's start, room lists, maps, services and consumption as a user drives them: the
// main window's buttons and list menus, the maps' clicks, a wake-up call set and answered, the
// exchange's call file taken over at the start, and postings on a stay's consumption tab.
#include "BenchOperacao.h"

#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "IniFile.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "consumo/AbaConsumo.h"
#include "consumo/TfmDespGerais.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "mapas/MapaHospedagem.h"
#include "mapas/MapaReserva.h"
#include "mapas/ModeloMapa.h"
#include "quartos/ListasQuartos.h"
#include "quartos/TfmListQuarto.h"
#include "reservas/Reservas.h"
#include "reservas/TfmCadastraReserva.h"
#include "servicos/AbaPabx.h"
#include "servicos/ImportacaoPabx.h"
#include "servicos/TfmDespertador.h"
#include "servicos/TfmShowDesp.h"
#include "servicos/VigiaDespertador.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace BenchOperacao {

namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

// Runs passo with the dialog of type T answered by acao; fails when the dialog never opened
// (unless it may not open). The watcher is stopped afterwards, so that it cannot act on a later
// step's dialog.
template <typename T>
void comDialogo(const QString &oQue, std::function<void(T *)> acao, const std::function<void()> &passo, bool podeNaoAbrir = false)
{
    bool abriu = false;
    QPointer<QTimer> vigia = DialogDriver::whenShown<T>([&abriu, acao](T *d) {
        abriu = true;
        acao(d);
    });
    passo();
    if (vigia) {
        vigia->stop();
        vigia->deleteLater();
    }
    if (!abriu && !podeNaoAbrir)
        falha(oQue + QStringLiteral(": a janela não abriu"));
}

// The current row of the data set moved to the row whose column holds the value.
void posiciona(DataSet &dados, const char *coluna, const QVariant &valor, const QString &oQue)
{
    if (!dados.isOpen() || !dados.locate(QString::fromLatin1(coluna), valor))
        falha(oQue + QStringLiteral(": a linha não está na lista"));
}

// The first room of the free list that the reservation dialog's check lets book for the nights; 0: none.
int primeiroLivreParaReservar(const QDate &chegada, int noites)
{
    DataSet &livres = *dmzDados->qyDesocupado;
    for (int i = 0; livres.isOpen() && i < livres.recordCount(); ++i) {
        livres.moveTo(i);
        const int candidato = livres.value(QStringLiteral("idquarto")).toInt();
        if (!Reservas::VerificaReservaQuarto(candidato, chegada, chegada.addDays(noites)).isValid())
            return candidato;
    }
    return 0;
}

// A pre-reservation of the first room of the free list that the reservation dialog's check
// lets book for the nights, for the guest; its key and room.
std::pair<int, int> reservaNoPrimeiroLivre(int idHospede, const QDate &chegada, int noites)
{
    const QDate saida = chegada.addDays(noites);
    const int quarto = primeiroLivreParaReservar(chegada, noites);
    if (quarto == 0)
        falha(QStringLiteral("nenhum quarto livre para reservar de %1 a %2").arg(chegada.toString(Qt::ISODate), saida.toString(Qt::ISODate)));
    return {preReserva(quarto, idHospede, chegada, saida, Clock::now()), quarto};
}

// A reservation arriving today in a free room, processed into the reserved list as the main
// window does, its row the current one of that list.
int reservaDeHoje(TfmMain &janela, int idHospede)
{
    const int reserva = reservaNoPrimeiroLivre(idHospede, Clock::today(), 2).first;
    janela.ProcessaReservas();
    janela.listas->abreReservas(janela.DataBloqueio);
    posiciona(*dmzDados->qyReservado, "idreserva", reserva, QStringLiteral("reserva de hoje"));
    return reserva;
}

// Writes a setting of the hotel for the step (rolled back with it).
void configura(const QString &atribuicoes, const QVariantMap &valores = {})
{
    SqlQuery q(dmzDados->database(), QStringLiteral("update config set ") + atribuicoes);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        falha(QStringLiteral("config: ") + q.error().message);
}

// --- the exchange's call file -------------------------------------------------------------------

// The layout the back office's import form keeps: each field at its place in a fixed-width line.
const LayoutLigacao &layoutDoRoteiro()
{
    static const LayoutLigacao layout = [] {
        LayoutLigacao l;
        // numero, cidade, ramal, valor, dia, mes, ano, hora, minuto, duração h/m/s
        const int larguras[LayoutLigacao::Total] = {12, 15, 4, 8, 2, 2, 4, 2, 2, 2, 2, 2};
        int posicao = 1;
        for (int c = 0; c < LayoutLigacao::Total; ++c) {
            l.posicao[c] = posicao;
            l.tamanho[c] = larguras[c];
            posicao += larguras[c] + 1;
        }
        return l;
    }();
    return layout;
}

void gravaLayout(const LayoutLigacao &l)
{
    QStringList colunas, valores;
    QVariantMap parametros;
    for (int c = 0; c < LayoutLigacao::Total; ++c) {
        const auto campo = LayoutLigacao::Campo(c);
        for (const QString &coluna : {LayoutLigacao::colunaPosicao(campo), LayoutLigacao::colunaTamanho(campo)}) {
            colunas << coluna;
            valores << u':' + coluna;
        }
        parametros[LayoutLigacao::colunaPosicao(campo)] = QString::number(l.posicao[c]);
        parametros[LayoutLigacao::colunaTamanho(campo)] = QString::number(l.tamanho[c]);
    }
    SqlQuery q(dmzDados->database(), QStringLiteral("insert into importatxt (%1) values (%2)").arg(colunas.join(u','), valores.join(u',')));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        falha(QStringLiteral("importatxt: ") + q.error().message);
}

// One call line as the exchange writes it, in the layout.
QString linhaLigacao(const LayoutLigacao &l, const QString &ramal, const QString &numero, const QDateTime &quando, const QString &valor)
{
    int largura = 0;
    for (int c = 0; c < LayoutLigacao::Total; ++c)
        largura = qMax(largura, l.posicao[c] - 1 + l.tamanho[c]);
    QString linha(largura, u' ');
    auto poe = [&](LayoutLigacao::Campo c, const QString &texto) {
        linha.replace(l.posicao[c] - 1, l.tamanho[c], texto.leftJustified(l.tamanho[c], u' ', true));
    };
    auto numeroCampo = [&](LayoutLigacao::Campo c, int n) { poe(c, QString::number(n).rightJustified(l.tamanho[c], u'0').right(l.tamanho[c])); };
    poe(LayoutLigacao::Numero, numero);
    poe(LayoutLigacao::Cidade, QStringLiteral("CURITIBA"));
    poe(LayoutLigacao::Ramal, ramal);
    poe(LayoutLigacao::Valor, valor);
    numeroCampo(LayoutLigacao::Dia, quando.date().day());
    numeroCampo(LayoutLigacao::Mes, quando.date().month());
    numeroCampo(LayoutLigacao::Ano, quando.date().year());
    numeroCampo(LayoutLigacao::Hora, quando.time().hour());
    numeroCampo(LayoutLigacao::Minuto, quando.time().minute());
    numeroCampo(LayoutLigacao::HoraDuracao, 0);
    numeroCampo(LayoutLigacao::MinutoDuracao, 3);
    numeroCampo(LayoutLigacao::SegundoDuracao, 12);
    return linha;
}

// The extension of the first room in the state, as the rooms' registry keeps it.
QString ramalDeUmQuarto(const QString &situacao)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select ramal from quarto where situacao = :s and ramal is not null order by idquarto limit 1"));
    q.bind(QStringLiteral("s"), situacao);
    if (!q.exec() || !q.next())
        falha(QStringLiteral("nenhum quarto com ramal na situação ") + situacao);
    return q.value(0).toString();
}

// --- the steps ----------------------------------------------------------------------------------

// The start of a desk that watches the exchange: the import's layout is checked and the call
// file waiting at the configured path is taken over: a call from an occupied room is charged to
// its stay, one from a free room only stored.
Operacao inicioComPabx()
{
    return {"recepção: início importando o arquivo do PABX", [](const Ambiente &) -> std::function<void()> {
                const LayoutLigacao &layout = layoutDoRoteiro();
                gravaLayout(layout);
                const QString arquivo = QDir::temp().filePath(QStringLiteral("vesquim-bench-pabx-%1.txt").arg(QCoreApplication::applicationPid()));
                QFile f(arquivo);
                const QDateTime agora = Clock::now().addSecs(-600);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    falha(QStringLiteral("não grava ") + arquivo);
                f.write((linhaLigacao(layout, ramalDeUmQuarto(QStringLiteral("O")), QStringLiteral("4133221100"), agora, QStringLiteral("1,50"))
                         + QStringLiteral("\r\n")
                         + linhaLigacao(layout, ramalDeUmQuarto(QStringLiteral("D")), QStringLiteral("4133221101"), agora.addSecs(60),
                                        QStringLiteral("2,10"))
                         + QStringLiteral("\r\n"))
                            .toLatin1());
                f.close();
                configura(QStringLiteral("pabx = 'S', verificar = 'S', caminhopabx = :c"), {{QStringLiteral("c"), arquivo}});
                // The workstation names the same file in its own settings, as a desk that imports does.
                const QString ini = arquivo + QStringLiteral(".ini");
                dmzDados->ArqIni = std::make_unique<IniFile>(ini);
                dmzDados->ArqIni->writeString(QStringLiteral("PABX"), QStringLiteral("Arquivo"), arquivo);
                return [arquivo, ini] {
                    auto janela = janelaIniciada();
                    // The start-up's import, which the shown window starts.
                    if (janela->importaPabxAoMostrar)
                        janela->abaPabx->ImportaLigacoesTxt(janela->CaminhoPABX);
                    while (janela->abaPabx->importando())
                        QCoreApplication::processEvents();
                    const bool lancou = janela->abaPabx->lbPABX->count() > 0;
                    dmzDados->ArqIni.reset();
                    QFile::remove(ini);
                    const ImportacaoPabx importacao(dmzDados->database(), arquivo, dmzDados->pastaDados(), QString());
                    QFile::remove(importacao.copiaUltimoArquivo());
                    QFile::remove(arquivo);
                    // The file taken stays renamed beside it until an import finds it has stopped growing.
                    const QFileInfo tomado(importacao.prefixoTomado());
                    for (const QString &nome : tomado.dir().entryList({tomado.fileName() + u'*'}, QDir::Files))
                        QFile::remove(tomado.dir().filePath(nome));
                    QFile::remove(importacao.arquivoTomando());
                    if (!lancou)
                        falha(QStringLiteral("o arquivo do PABX não foi importado"));
                };
            }};
}

// The consumption tab on the first occupied room: a product, a minibar item, a dish and a
// general charge posted through their pickers, then a line made a courtesy, one deleted and the
// rest deleted together.
Operacao consumoNaAba()
{
    return {"consumo: lançamentos, cortesia e exclusões", [](const Ambiente &) -> std::function<void()> {
                return [] {
                    auto janela = janelaIniciada();
                    MedicaoBench::soEstaJanela(janela.get());
                    janela->PageControl1->setCurrentWidget(janela->TabSheet2);
                    AbaConsumo &aba = *janela->AbaConsumo1;
                    if (dmzDados->qyOcupado->isEmpty())
                        falha(QStringLiteral("nenhum quarto ocupado"));
                    auto primeiraLinha = [](TfmPesquisa *p) {
                        if (p->qyPesquisa->isEmpty())
                            falha(QStringLiteral("pesquisa vazia: ") + p->objectName());
                        p->qyPesquisa->moveTo(0);
                        p->accept();
                    };
                    comDialogo<TfmPesquisa>(QStringLiteral("produtos"), primeiraLinha, [&] { aba.Button8Click(); });
                    aba.SpeedButton3Click();
                    comDialogo<TfmPesquisa>(QStringLiteral("frigobar"), primeiraLinha, [&] { aba.SpeedButton2Click(); });
                    aba.SpeedButton3Click();
                    comDialogo<TfmPesquisa>(QStringLiteral("pratos"), primeiraLinha, [&] { aba.Button5Click(); });
                    aba.SpeedButton4Click();
                    comDialogo<TfmDespGerais>(
                        QStringLiteral("despesas gerais"),
                        [](TfmDespGerais *d) {
                            d->edDescricao->setText(QStringLiteral("LAVANDERIA"));
                            d->edValor->setValor(Money::fromCents(1500));
                            d->btConfirmaClick();
                        },
                        [&] { aba.SpeedButton1Click(); });
                    DataSet &linhas = *dmzDados->qyConsumo;
                    if (linhas.recordCount() < 4)
                        falha(QStringLiteral("os lançamentos não foram gravados"));
                    aba.Cortesia1Click();
                    linhas.moveTo(linhas.recordCount() - 1);
                    aba.Excluiratual1Click();
                    aba.Excluirtodos1Click();
                    if (!linhas.isEmpty())
                        falha(QStringLiteral("o consumo não foi excluído"));
                };
            }};
}

// A wake-up call set from the occupied list's menu for tomorrow morning; at its minute the
// watch rings it and the operator postpones it, then answers it (and any other call due then).
Operacao despertador()
{
    return {"despertador: marcado, tocado, adiado e atendido", [](const Ambiente &) -> std::function<void()> {
                return [] {
                    auto janela = janelaIniciada();
                    if (dmzDados->qyOcupado->isEmpty())
                        falha(QStringLiteral("nenhum quarto ocupado"));
                    const QDateTime chamada(Clock::today().addDays(1), QTime(6, 30));
                    comDialogo<TfmDespertador>(
                        QStringLiteral("despertador"),
                        [chamada](TfmDespertador *d) {
                            d->RadioButton1->setChecked(true);
                            d->edDataHora->setText(chamada.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
                            d->Button2Click();
                        },
                        [&] { janela->listas->Despertador1->trigger(); });
                    // Every alert is answered, the first one postponed, until the watch has no call due.
                    int alertas = 0;
                    QTimer atende;
                    atende.setInterval(10);
                    QObject::connect(&atende, &QTimer::timeout, [&alertas] {
                        for (QWidget *w : QApplication::topLevelWidgets())
                            if (auto *alerta = qobject_cast<TfmShowDesp *>(w); alerta && alerta->isVisible()) {
                                (alertas++ == 0 ? alerta->BitBtn2 : alerta->BitBtn1)->click();
                                return;
                            }
                    });
                    atende.start();
                    Clock::setSource([chamada] { return chamada.addSecs(20); });
                    janela->vigiaDespertador->tmDespertadorTimer();
                    Clock::setSource([chamada] { return chamada.addSecs(6 * 60); });
                    janela->vigiaDespertador->tmDespertadorTimer();
                    Clock::setSource({});
                    atende.stop();
                    if (alertas < 2)
                        falha(QStringLiteral("o despertador não tocou"));
                };
            }};
}

// "&Check-in" of the main window on a reservation arriving today, its values confirmed as
// proposed; porDiaDaSemana: the hotel prices by weekday (config.tabelapreco "1").
Operacao checkIn(const char *nome, bool porDiaDaSemana)
{
    return {nome, [porDiaDaSemana](const Ambiente &a) -> std::function<void()> {
                if (porDiaDaSemana)
                    configura(QStringLiteral("tabelapreco = '1'"));
                return [hospede = a.idHospedeFrequente] {
                    const bool antes = dmzDados->PrecoDiversificado;
                    auto janela = janelaIniciada();
                    const int reserva = reservaDeHoje(*janela, hospede);
                    comDialogo<TfmPrecDir>(QStringLiteral("valores do check-in"), [](TfmPrecDir *d) { d->Button2->click(); },
                                           [&] { janela->Button6->click(); });
                    dmzDados->PrecoDiversificado = antes;
                    SqlQuery ficou(dmzDados->database(), QStringLiteral("select count(*) from reserva where idreserva = :r"));
                    ficou.bind(QStringLiteral("r"), reserva);
                    if (!ficou.exec() || !ficou.next() || ficou.value(0).toInt() != 0)
                        falha(QStringLiteral("o check-in não foi gravado"));
                };
            }};
}

// "Cancelar" of the reserved list's menu on a reservation arriving today.
Operacao cancelaDaLista()
{
    return {"quartos: cancelar reserva da lista de reservados", [](const Ambiente &a) -> std::function<void()> {
                return [hospede = a.idHospedeFrequente] {
                    auto janela = janelaIniciada();
                    const int reserva = reservaDeHoje(*janela, hospede);
                    janela->listas->CancelarReserva1->trigger();
                    SqlQuery cancelada(dmzDados->database(), QStringLiteral("select dtcancela from reserva where idreserva = :r"));
                    cancelada.bind(QStringLiteral("r"), reserva);
                    if (!cancelada.exec() || !cancelada.next() || cancelada.value(0).isNull())
                        falha(QStringLiteral("a reserva não foi cancelada"));
                };
            }};
}

// "&Walk-in" in a free room with a reservation ahead: the departure typed past its arrival,
// the desk is told of it and gives up; the room stays free.
Operacao walkinComReservaAFrente()
{
    return {"quartos: walk-in com reserva no período, desistência", [](const Ambiente &a) -> std::function<void()> {
                return [hospede = a.idHospedeFrequente] {
                    auto janela = janelaIniciada();
                    // Beyond the look-ahead, so that the reservation leaves the room free today; a
                    // small hotel's free rooms may all be booked that day: the first day one is not.
                    QDate chegada = Clock::today().addDays(janela->DiasBloqueio + 3);
                    while (primeiroLivreParaReservar(chegada, 2) == 0 && chegada < Clock::today().addYears(1))
                        chegada = chegada.addDays(1);
                    const int quarto = reservaNoPrimeiroLivre(hospede, chegada, 2).second;
                    janela->listas->montaDesocupado(true);
                    posiciona(*dmzDados->qyDesocupado, "idquarto", quarto, QStringLiteral("walk-in"));
                    comDialogo<TfmPrecDir>(
                        QStringLiteral("valores do walk-in"),
                        [chegada](TfmPrecDir *d) {
                            d->edPrevSaida->setText(chegada.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
                            // Told of the reservation, then "Deseja Continuar?": Cancel.
                            ScriptedMessages::current().answerNext(Messages::Answer::Ok);
                            ScriptedMessages::current().answerNext(Messages::Answer::Cancel);
                            d->Button2->click();
                            if (d->isVisible())
                                d->reject();
                        },
                        [&] { janela->btAbrirConta->click(); });
                };
            }};
}

// The two maps from their tabs: a free day of the occupancy map asks for a reservation (its
// dialog closed as it opened); on the reservation map a day of a stay that began before today,
// and the first day of a reservation arriving today, whose dialog gives it to another guest
// and moves it to another free room chosen in the list of free rooms.
Operacao mapas()
{
    return {"mapas: cliques nos mapas de hospedagens e de reservas", [](const Ambiente &a) -> std::function<void()> {
                return [hospede = a.idHospedeFrequente] {
                    auto janela = janelaIniciada();
                    MedicaoBench::soEstaJanela(janela.get());
                    const auto [reserva, quartoReservado] = reservaNoPrimeiroLivre(hospede, Clock::today(), 2);
                    const auto fecha = [](TfmCadastraReserva *d) { d->reject(); };

                    janela->PageControl1->setCurrentWidget(janela->TabSheet7);
                    MapaHospedagem &hospedagens = *janela->mapaHospedagem;
                    // The last day of the map with nothing marked on a room (a small hotel may have
                    // every free room booked on the map's last day).
                    const int linhaReservada = hospedagens.modelo->linhaDoQuarto(quartoReservado);
                    auto livreNoDia = [&](int dia) {
                        for (int linha = 0; linha < hospedagens.modelo->rowCount(); ++linha)
                            if (linha != linhaReservada && hospedagens.modelo->codigo(linha, dia).isEmpty())
                                return linha;
                        return -1;
                    };
                    int diaLivre = hospedagens.modelo->columnCount() - 1;
                    while (diaLivre > ModeloMapa::colunasFixas && livreNoDia(diaLivre) < 0)
                        --diaLivre;
                    const int linhaLivre = livreNoDia(diaLivre);
                    if (linhaLivre < 0)
                        falha(QStringLiteral("mapa de hospedagens: nenhum dia livre"));
                    comDialogo<TfmCadastraReserva>(QStringLiteral("reserva pelo mapa de hospedagens"), fecha, [&] {
                        hospedagens.dbMapaHospCellClick(hospedagens.modelo->index(linhaLivre, diaLivre));
                    });

                    janela->PageControl1->setCurrentWidget(janela->TabSheet4);
                    MapaReserva &mapa = *janela->mapaReserva;
                    DataSet &ocupados = *dmzDados->qyOcupado;
                    int linhaOcupada = -1;
                    for (int i = 0; i < ocupados.recordCount() && linhaOcupada < 0; ++i) {
                        ocupados.moveTo(i);
                        if (ocupados.value(QStringLiteral("entrada")).toDate() < Clock::today())
                            linhaOcupada = mapa.modelo->linhaDoQuarto(ocupados.value(QStringLiteral("idquarto")).toInt());
                    }
                    if (linhaOcupada < 0)
                        falha(QStringLiteral("mapa de reservas: nenhuma hospedagem de antes de hoje"));
                    // Occupied on the day: refused, unless a reservation arrived the day before.
                    comDialogo<TfmCadastraReserva>(
                        QStringLiteral("dia ocupado no mapa de reservas"), fecha,
                        [&] { mapa.dbReservaCellClick(mapa.modelo->index(linhaOcupada, ModeloMapa::colunasFixas)); }, true);

                    haOutroQuartoLivre(quartoReservado, Clock::today(), 2);
                    const int linhaReserva = mapa.modelo->linhaDoQuarto(quartoReservado);
                    if (linhaReserva < 0 || mapa.modelo->codigo(linhaReserva, ModeloMapa::colunasFixas).isEmpty())
                        falha(QStringLiteral("mapa de reservas: a reserva de hoje não aparece"));
                    comDialogo<TfmCadastraReserva>(
                        QStringLiteral("reserva pelo mapa de reservas"),
                        [hospede](TfmCadastraReserva *d) {
                            d->defineHospede(hospede);
                            DialogDriver::whenShown<TfmListQuarto>([](TfmListQuarto *lista) {
                                lista->edPesquisa->setText(lista->nome().left(1));
                                lista->Timer1Timer();
                                if (lista->idQuarto() == 0)
                                    falha(QStringLiteral("lista de quartos livres vazia"));
                                lista->accept();
                            });
                            d->btTransferirClick();
                            if (d->isVisible())
                                d->reject();
                        },
                        [&] { mapa.dbReservaCellClick(mapa.modelo->index(linhaReserva, ModeloMapa::colunasFixas)); });
                    SqlQuery movida(dmzDados->database(), QStringLiteral("select idquarto from reserva where idreserva = :r"));
                    movida.bind(QStringLiteral("r"), reserva);
                    if (!movida.exec() || !movida.next() || movida.value(0).toInt() == quartoReservado)
                        falha(QStringLiteral("a reserva não foi transferida"));
                };
            }};
}

} // namespace

// A room besides `exceto` in the list of free rooms that the reservation dialog's check lets book
// for the nights. A small hotel's rooms not taken may all be reserved for those nights: the first
// of them is then made free for the step, its reservations of those nights cancelled (rolled back
// with the step).
void haOutroQuartoLivre(int exceto, const QDate &chegada, int noites)
{
    SqlQuery quartos(dmzDados->database(), QStringLiteral("select idquarto, situacao from quarto where situacao <> 'O' and idquarto <> :pexceto"
                                                          " order by situacao = 'D' desc, idquarto"));
    quartos.bind(QStringLiteral("pexceto"), exceto);
    if (!quartos.exec() || !quartos.next())
        falha(QStringLiteral("nenhum outro quarto desocupado ") + quartos.error().message);
    const int primeiro = quartos.value(0).toInt();
    int quarto = 0;
    QString situacao;
    do {
        if (!Reservas::VerificaReservaQuarto(quartos.value(0).toInt(), chegada, chegada.addDays(noites)).isValid()) {
            quarto = quartos.value(0).toInt();
            situacao = quartos.value(1).toString();
        }
    } while (quarto == 0 && quartos.next());
    if (quarto == 0) {
        quarto = primeiro;
        SqlQuery cancela(dmzDados->database(), QStringLiteral("update reserva set dtcancela = :pini where idquarto = :pquarto and dtcancela is null"
                                                              " and dtchegada < :pfim and coalesce(dtsaida, dtchegada) >= :pini"));
        cancela.bind(QStringLiteral("pini"), chegada).bind(QStringLiteral("pfim"), chegada.addDays(noites)).bind(QStringLiteral("pquarto"), quarto);
        if (!cancela.exec())
            falha(cancela.error().message);
    }
    if (situacao != QLatin1String("D")) {
        SqlQuery livre(dmzDados->database(), QStringLiteral("update quarto set situacao = 'D' where idquarto = :pquarto"));
        livre.bind(QStringLiteral("pquarto"), quarto);
        if (!livre.exec())
            falha(livre.error().message);
    }
}


std::vector<MedicaoBench::Operacao> roteiroInicio()
{
    return {
        inicioComPabx(),
        consumoNaAba(),
        despertador(),
        checkIn("check-in: reserva de hoje pela janela principal", false),
        checkIn("check-in: reserva de hoje, diária por dia da semana", true),
        cancelaDaLista(),
        walkinComReservaAFrente(),
        mapas(),
    };
}

} // namespace BenchOperacao
