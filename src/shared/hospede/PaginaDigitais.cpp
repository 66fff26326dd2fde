/*
 * A page of the guest form that lists the fingerprints stored for the current guest under the
 * configured engine, with buttons to enroll or delete one. abre sets the guest. entra enables the
 * page only when fingerprints are used for guests, and refaz rebuilds the list as numbered finger
 * icons or as image thumbnails, depending on the checkbox. Each item holds its finger number under
 * papelDedo, which dedoSelecionado reads for deletion. Enrollment opens the dialog for the
 * engine's letter and stores the result with GravaDigital. cadastraDigitalVip instead writes a
 * captured template into the guest dataset's "digital" field.
 */
#include "hospede/PaginaDigitais.h"

#include "DataSet.h"
#include "digital/LeitorDigital.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Sql.h"
#include "digital/TFCadDigital.h"
#include "digital/TFDigitalGriaule.h"
#include "digital/TFDigitalSuprema.h"
#include "digital/TFSelecionaDedo.h"
#include "digital/TfmDigital.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The item role that holds the finger number (1 to 10), kept apart from the text and icon roles.
constexpr int papelDedo = Qt::UserRole + 1;

// The finger's icon: a fingertip with its number.
QIcon iconeDedo(int dedo)
{
    QPixmap figura(48, 48);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // Fingers 1 to 5 are drawn in blue and 6 to 10 in green, which tells the two groups apart.
    p.setBrush(dedo <= 5 ? QColor(0x1f, 0x4e, 0x79) : QColor(0x2e, 0x7d, 0x32));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 2, 28, 44), 14, 14);
    p.setPen(Qt::white);
    p.drawText(figura.rect(), Qt::AlignCenter, QString::number(dedo));
    return QIcon(figura);
}

} // namespace

PaginaDigitais::PaginaDigitais(QWidget *parent) : QWidget(parent)
{
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setSortingEnabled(true);
    tamanhosDeIcone();
    ckImagemDig = new QCheckBox(QStringLiteral("Exibir imagem da digital"), this);
    ckImagemDig->setObjectName(QStringLiteral("ckImagemDig"));
    btDigitais = new QPushButton(QStringLiteral("&Cadastrar digital"), this);
    btDigitais->setObjectName(QStringLiteral("btDigitais"));
    btExcluiDigital = new QPushButton(QStringLiteral("&Excluir digital"), this);
    btExcluiDigital->setObjectName(QStringLiteral("btExcluiDigital"));
    // Everything starts disabled, and only entra enables it.
    for (QWidget *w : std::initializer_list<QWidget *>{ListView1, ckImagemDig, btDigitais, btExcluiDigital})
        w->setEnabled(false);
    connect(ckImagemDig, &QCheckBox::toggled, this, &PaginaDigitais::refaz);
    connect(btDigitais, &QPushButton::clicked, this, &PaginaDigitais::btDigitaisClick);
    connect(btExcluiDigital, &QPushButton::clicked, this, &PaginaDigitais::btExcluiDigitalClick);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(ckImagemDig);
    botoes->addStretch();
    botoes->addWidget(btDigitais);
    botoes->addWidget(btExcluiDigital);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(botoes);
}

PaginaDigitais::~PaginaDigitais()
{
    if (m_griaule)
        m_griaule->FechaLeitor();
}

// Only the first letter of EngineDigital is used, in upper case: a value starting with "n" gives
// "N". That letter keys the digital rows and picks the dialog in btDigitaisClick.
QString PaginaDigitais::engine() const { return ModuloDados::atual()->EngineDigital.left(1).toUpper(); }

void PaginaDigitais::abre(int idHospede)
{
    m_idHospede = idHospede;
    // While the page is disabled, only the id is kept. The list is filled when entra runs.
    if (ListView1->isEnabled())
        refaz();
}

void PaginaDigitais::entra()
{
    if (!ModuloDados::atual()->UsaDigitalHospede)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{ListView1, ckImagemDig, btDigitais, btExcluiDigital})
        w->setEnabled(true);
    // Blocking the signal keeps the unchecking from calling refaz, so refaz runs exactly once,
    // below.
    const QSignalBlocker silencio(ckImagemDig);
    ckImagemDig->setChecked(false);
    refaz();
}

void PaginaDigitais::refaz()
{
    // clear also drops the selection, so dedoSelecionado gives 0 until the user picks again.
    ListView1->clear();
    if (ckImagemDig->isChecked())
        ListaImagensDigitais();
    else
        ListaDigitais();
}

void PaginaDigitais::tamanhosDeIcone()
{
    ListView1->setIconSize(QSize(48, 48));
    ListView1->setGridSize(QSize(130, 90));
}

void PaginaDigitais::ListaDigitais()
{
    // Back from the pictures, the icons get their own size again.
    tamanhosDeIcone();
    // The finger numbers come as a set, in no fixed order. The list's sorting orders the items by
    // their text.
    const QSet<int> dedos = LeitorDigital::dedosCadastrados(m_idHospede, engine());
    for (int dedo : dedos) {
        auto *item = new QListWidgetItem(iconeDedo(dedo), LeitorDigital::nomeDedo(dedo));
        item->setData(papelDedo, dedo);
        ListView1->addItem(item);
    }
}

void PaginaDigitais::ListaImagensDigitais()
{
    ListView1->setIconSize(QSize(102, 120));
    ListView1->setGridSize(QSize(140, 160));
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select idhospede,dedo,imagemdigital from digital where idhospede = :pidhospede and enginesdk = :penginesdk "
                              "order by dedo"));
    q.bind(QStringLiteral("pidhospede"), m_idHospede).bind(QStringLiteral("penginesdk"), engine());
    // A failed query leaves the list empty and shows no message.
    if (!q.exec())
        return;
    while (q.next()) {
        const int dedo = q.value(1).toInt();
        QImage imagem;
        imagem.loadFromData(q.value(2).toByteArray());
        // The thumbnail is made with the engine letter, and the copy crops it to exactly 102 by
        // 120, the icon size set above.
        const QImage miniatura = Rotinas::GeraMiniatura(imagem, engine(), 102, 120).copy(0, 0, 102, 120);
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(miniatura)), LeitorDigital::nomeDedo(dedo));
        item->setData(papelDedo, dedo);
        ListView1->addItem(item);
        // Lets the list repaint between rows while large images load, without accepting clicks
        // during the loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

int PaginaDigitais::dedoSelecionado() const
{
    const QListWidgetItem *item = ListView1->currentItem();
    // The current item may be set without being selected. Only a selected item counts, and 0,
    // which no finger has, means none.
    return item && item->isSelected() ? item->data(papelDedo).toInt() : 0;
}

bool PaginaDigitais::GravaDigital(int dedo, const QByteArray &digital, const QByteArray &imagemJpeg)
{
    // A guest not yet saved (id 0 or less) and a finger outside 1 to 10 are refused before any
    // query runs.
    if (m_idHospede <= 0 || dedo < 1 || dedo > 10)
        return false;
    const QSqlDatabase db = ModuloDados::atual()->database();
    Transaction transacao(db);
    // Enrolling a finger again replaces it.
    SqlQuery q(db, QStringLiteral("INSERT INTO digital (idhospede, enginesdk, dedo, imagemdigital, digital)\n"
                                  "VALUES (:idhospede, :enginesdk, :dedo, :imagemdigital, :digital)\n"
                                  "ON DUPLICATE KEY UPDATE imagemdigital = VALUES(imagemdigital), digital = VALUES(digital)"));
    q.bind(QStringLiteral("idhospede"), m_idHospede)
        .bind(QStringLiteral("enginesdk"), engine())
        .bind(QStringLiteral("dedo"), dedo)
        .bind(QStringLiteral("imagemdigital"), imagemJpeg)
        .bind(QStringLiteral("digital"), digital);
    // execOrReport shows the failure itself. On failure this returns without commit, and the
    // callers ignore the bool.
    if (!q.execOrReport())
        return false;
    return transacao.commit();
}

bool PaginaDigitais::ExcluiDigital(int dedo)
{
    if (!Messages::ask(QStringLiteral("Deseja realmente excluir esta digital?"), QStringLiteral("Aviso")))
        return false;
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("delete from digital where idhospede = :pidhospede and dedo = :pdedo and enginesdk = :penginesdk"));
    q.bind(QStringLiteral("pidhospede"), m_idHospede).bind(QStringLiteral("pdedo"), dedo).bind(QStringLiteral("penginesdk"), engine());
    // Only this engine's row is removed. The same finger stored under another engine stays.
    return q.execOrReport();
}

void PaginaDigitais::btExcluiDigitalClick()
{
    const int dedo = dedoSelecionado();
    // With no selection, nothing is asked or deleted.
    if (dedo == 0)
        return;
    ExcluiDigital(dedo);
    // The list is rebuilt even when the user declined the deletion.
    refaz();
}

void PaginaDigitais::btDigitaisClick()
{
    if (m_idHospede <= 0)
        return;
    const QString tipo = engine();
    // For "X", only the request to choose a reader type is shown. A letter other than X, G, N or S
    // only refreshes the list.
    if (tipo == QLatin1String("X")) {
        Messages::information(QStringLiteral("Favor definir o tipo de leitor biométrico!"));
        return;
    }
    if (tipo == QLatin1String("G")) {
        // The G dialog is created once, with the page as parent, and reused. The destructor closes
        // its reader.
        if (!m_griaule)
            m_griaule = new TFDigitalGriaule(this);
        m_griaule->IdHospede = m_idHospede;
        // The finger number comes from the dialog as text, and only the first Template.Tamanho()
        // bytes of the template buffer are stored.
        if (m_griaule->exec() == QDialog::Accepted)
            GravaDigital(m_griaule->Dedo.toInt(), m_griaule->Template.Dados.left(m_griaule->Template.Tamanho()),
                         m_griaule->ImagemDigital);
    } else if (tipo == QLatin1String("N") || tipo == QLatin1String("S")) {
        TFSelecionaDedo seletor(this);
        // The selector shows which fingers already have a row for this engine. Picking one of them
        // enrolls it again, and GravaDigital replaces that row.
        seletor.MarcaDedosCadastrados(LeitorDigital::dedosCadastrados(m_idHospede, tipo));
        if (seletor.exec() == QDialog::Accepted) {
            if (tipo == QLatin1String("N")) {
                TFCadDigital cadastro(this);
                cadastro.Dedo = QString::number(seletor.Dedo);
                // For N the capture starts directly, without exec, and result() then tells whether
                // it was accepted.
                cadastro.btCapturaClick();
                if (cadastro.result() == QDialog::Accepted)
                    GravaDigital(seletor.Dedo, cadastro.Digital.toUtf8(), cadastro.ImagemDigital);
            } else {
                TFDigitalSuprema cadastro(this);
                if (cadastro.exec() == QDialog::Accepted)
                    GravaDigital(seletor.Dedo, cadastro.Digital.toUtf8(), cadastro.ImagemDigital);
            }
        }
    }
    // Runs after every path, a cancel included.
    refaz();
}

bool PaginaDigitais::cadastraDigitalVip(QWidget *pai, DataSet *hospede, QLabel *lbDigital, QCheckBox *edClienteVIP)
{
    TfmDigital leitor(pai);
    // Success needs both the dialog's report and a non-empty template.
    const bool cadastrou = leitor.CadastraDigital() && !leitor.Digital.isEmpty();
    if (cadastrou) {
        hospede->field(QStringLiteral("digital")).setValue(leitor.Digital);
        lbDigital->setText(QStringLiteral("Digital cadastrada"));
        lbDigital->setStyleSheet(QStringLiteral("color: blue"));
        // Once a fingerprint is set, the VIP box is disabled. A failure leaves the box as it was.
        edClienteVIP->setEnabled(false);
    } else {
        Messages::warning(QStringLiteral("Problemas ao cadastrar digital"));
        lbDigital->setText(QStringLiteral("Digital não cadastrada"));
        lbDigital->setStyleSheet(QStringLiteral("color: red"));
    }
    // The label is shown either way, with the text and color of this attempt.
    lbDigital->show();
    return cadastrou;
}
