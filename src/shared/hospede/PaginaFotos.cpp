/*
 * Lists a guest's pictures, shows the one selected, and stores new ones taken with the camera or
 * loaded from a file. A query over foto, filtered by the guest key, feeds a one-column list. Each
 * move of its current row, and each reread of its rows, redraws the picture panel through
 * MostraFoto. abre must first be given the guest's key, and with 0 the page only shows, because
 * podeGravar and grava both refuse to store. Camera and file both ask for a description, turn the
 * image into a portrait through FotoHospede and hand it to grava, which rereads the list and makes
 * the new picture current.
 */
#include "hospede/PaginaFotos.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "hospede/FotoHospede.h"
#include "hospede/CapturaCamera.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

PaginaFotos::PaginaFotos(QWidget *parent) : QWidget(parent)
{
    // The :pidhospede parameter gets its value in abre, which closes and reopens this query for
    // each guest.
    qyFotos = ModuloDados::atual()->novaConsulta(QStringLiteral("select * from foto where idhospede = :pidhospede order by descricao"), this);

    edFotos = new QTableView(this);
    edFotos->setObjectName(QStringLiteral("edFotos"));
    // Only the description is shown; the picture's key, cntfoto, is read from the current row by
    // MostraFoto.
    DataSetModel::attach(edFotos, qyFotos, {{QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    edFotos->horizontalHeader()->setStretchLastSection(true);
    edFotos->verticalHeader()->hide();
    edFotos->setSelectionBehavior(QAbstractItemView::SelectRows);
    edFotos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edFotos->setMaximumWidth(220);

    pmFotos = new QMenu(this);
    pmFotos->setObjectName(QStringLiteral("pmFotos"));
    pmFotos->addAction(QStringLiteral("Excluir"), this, &PaginaFotos::ExcluirClick);
    edFotos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table reports the click in its viewport's coordinates, so the point is mapped from the
    // viewport to place the menu under the pointer.
    connect(edFotos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { pmFotos->popup(edFotos->viewport()->mapToGlobal(ponto)); });

    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    // The panel is kept at least as large as a stored portrait plus 20 pixels, so the picture fits
    // with room around it.
    Panel4->setMinimumSize(FotoHospede::largura + 20, FotoHospede::altura + 20);
    auto *semImagem = new QLabel(QStringLiteral("Sem imagem a exibir"), Panel4);
    semImagem->setObjectName(QStringLiteral("lbSemImagem"));
    semImagem->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    auto *painel = new QVBoxLayout(Panel4);
    painel->addWidget(semImagem);
    painel->addWidget(Image1);
    // The caption shows exactly while the picture does not (MostraFoto).
    Image1->hide();

    BitBtn1 = new QPushButton(QStringLiteral("Fotografar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btCarregaFoto = new QPushButton(QStringLiteral("Carregar arquivo"), this);
    btCarregaFoto->setObjectName(QStringLiteral("btCarregaFoto"));
    connect(BitBtn1, &QPushButton::clicked, this, &PaginaFotos::BitBtn1Click);
    connect(btCarregaFoto, &QPushButton::clicked, this, &PaginaFotos::btCarregaFotoClick);

    auto *direita = new QVBoxLayout;
    direita->addWidget(Panel4, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btCarregaFoto);
    direita->addLayout(botoes);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(edFotos);
    layout->addLayout(direita, 1);

    // Both signals redraw the panel: a move to another row, and a full reread of the rows such as
    // the reopen in abre or grava.
    connect(qyFotos, &DataSet::currentChanged, this, &PaginaFotos::MostraFoto);
    connect(qyFotos, &DataSet::rowsReset, this, &PaginaFotos::MostraFoto);
}

void PaginaFotos::abre(int idHospede)
{
    // The key is stored before the reopen, because MostraFoto, podeGravar and grava all read
    // m_idHospede.
    m_idHospede = idHospede;
    qyFotos->close();
    qyFotos->setParam(QStringLiteral("pidhospede"), idHospede);
    qyFotos->open();
    MostraFoto();
}

// This holds only because MostraFoto hides Image1 whenever it has no picture and shows it
// otherwise.
bool PaginaFotos::mostrandoFoto() const { return !Image1->isHidden(); }

void PaginaFotos::MostraFoto()
{
    QImage imagem;
    // A null QImage means there is nothing to show: no saved guest, a closed or empty list, or
    // FotoHospede::le giving back a null image.
    if (m_idHospede > 0 && qyFotos->isOpen() && !qyFotos->isEmpty())
        imagem = FotoHospede::le(m_idHospede, qyFotos->field(QStringLiteral("cntfoto")).asInteger());
    // The caption has no member of its own, so it is found again by the object name the
    // constructor gave it.
    auto *semImagem = Panel4->findChild<QLabel *>(QStringLiteral("lbSemImagem"));
    if (imagem.isNull()) {
        Image1->clear();
        Image1->hide();
        semImagem->show();
    } else {
        Image1->setPixmap(QPixmap::fromImage(imagem));
        semImagem->hide();
        Image1->show();
    }
}

bool PaginaFotos::podeGravar()
{
    // A picture belongs to a saved guest.
    if (m_idHospede > 0)
        return true;
    Messages::warning(QStringLiteral("Registro em edição! Salve-o para proceder essa opção!"));
    return false;
}

QString PaginaFotos::pedeDescricao()
{
    // The proposal comes from the current time and is also the fallback, so a stored picture
    // always has a description.
    const QString proposta = FotoHospede::descricaoPadrao(Clock::now());
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Atenção"), QStringLiteral("Digite uma descrição para essa foto"),
                                                QLineEdit::Normal, proposta, &ok);
    // Cancel gives the proposal and so does "   "; "Frente" is kept as typed, without trimming.
    return ok && !texto.trimmed().isEmpty() ? texto : proposta;
}

void PaginaFotos::BitBtn1Click()
{
    if (!podeGravar())
        return;
    // Without a camera the user hears so before typing a description for nothing.
    if (!CapturaCamera::haCamera()) {
        Messages::information(CapturaCamera::mensagemSemCamera());
        return;
    }
    // The description is asked before the camera opens; when tira gives back no frame, it is
    // dropped and nothing is stored.
    const QString descricao = pedeDescricao();
    if (const auto quadro = CapturaCamera::tira(this))
        GravaQuadro(*quadro, descricao);
}

void PaginaFotos::btCarregaFotoClick()
{
    if (!podeGravar())
        return;
    // The filter lists each format the loaded Qt image plugins can read, for example "Imagens
    // (*.bmp *.jpg *.png)".
    QStringList filtros;
    for (const QByteArray &formato : QImageReader::supportedImageFormats())
        filtros << QStringLiteral("*.") + QString::fromLatin1(formato);
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Carregar foto"), QString(),
                                                         QStringLiteral("Imagens (%1)").arg(filtros.join(u' ')));
    // An empty path means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    CarregaArquivo(arquivo, pedeDescricao());
}

bool PaginaFotos::GravaQuadro(const QImage &quadro, const QString &descricao)
{
    return grava(FotoHospede::retrato(quadro), descricao);
}

bool PaginaFotos::CarregaArquivo(const QString &arquivo, const QString &descricao)
{
    QImageReader leitor(arquivo);
    // Auto-transform applies the orientation stored in the file, so a rotated photo is stored
    // upright.
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        Messages::warning(QStringLiteral("Não foi possível ler a imagem ") + arquivo);
        return false;
    }
    // A file goes through ajusta and a camera frame goes through retrato; both end up as a
    // portrait handed to grava.
    return grava(FotoHospede::ajusta(imagem), descricao);
}

bool PaginaFotos::grava(const QImage &retrato, const QString &descricao)
{
    // This repeats the podeGravar guard for callers that reach GravaQuadro or CarregaArquivo
    // directly.
    if (m_idHospede <= 0)
        return false;
    const int cntFoto = FotoHospede::grava(m_idHospede, descricao, FotoHospede::jpeg(retrato));
    // A count of 0 from FotoHospede::grava means nothing was stored, so the list is left as it
    // was.
    if (cntFoto == 0)
        return false;
    // The reopen reads the new row and locate makes it current by its key. MostraFoto is called
    // directly as well, so the panel is right even when the position did not change.
    qyFotos->close();
    qyFotos->open();
    qyFotos->locate(QStringLiteral("cntfoto"), cntFoto);
    MostraFoto();
    return true;
}

void PaginaFotos::ExcluirClick()
{
    if (!qyFotos->isOpen() || qyFotos->isEmpty())
        return;
    // remove works on the current row; MostraFoto then shows whichever row became current, or the
    // empty panel.
    if (!Messages::ask(QStringLiteral("Deseja excluir essa foto?")))
        return;
    qyFotos->remove();
    MostraFoto();
}
