/*
 * Runs fingerprint operations on the workstation's reader and reports each outcome in Panel1.
 * Identification loads the stored templates of one of two fixed sources into parallel lists of
 * keys and templates, lets the reader pick the match and maps its index back to the key. Each
 * operation sets the flags behind leituraCancelada and leituraFalhou, so they describe only the
 * last call.
 */
#include "digital/TfmDigital.h"

#include "digital/LeitorDigital.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The tables whose fingerprints can be searched, with their fixed statements.
struct FonteDigitais {
    // The caller's names only choose a source; the statement run is always the fixed one here.
    const char *tabela, *campoDigital, *campoChave, *sql;
};
// Rows with no fingerprint are skipped, so every loaded template has its key.
constexpr FonteDigitais fontes[] = {
    {"permisso", "digital", "cntpermisso",
     "select cntpermisso, digital from permisso where digital is not null and digital <> '' order by cntpermisso"},
    {"hospede", "digital", "idhospede",
     "select idhospede, digital from hospede where digital is not null and digital <> '' order by idhospede"},
};

const FonteDigitais *fonte(const QString &tabela, const QString &campoDigital, const QString &campoChave)
{
    // All three names must match, ignoring case; any other combination gives null.
    for (const FonteDigitais &f : fontes)
        if (tabela.compare(QLatin1String(f.tabela), Qt::CaseInsensitive) == 0 &&
            campoDigital.compare(QLatin1String(f.campoDigital), Qt::CaseInsensitive) == 0 &&
            campoChave.compare(QLatin1String(f.campoChave), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

TfmDigital::TfmDigital(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDigital"));
    setWindowTitle(QStringLiteral("Digitais"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);
    resize(420, 200);
    Panel1->setText(QStringLiteral("Leitor de digitais por imagem    -     Device aberto!"));
}

bool TfmDigital::IdentificaDigital(const QString &Tabela, const QString &CampoDigital, const QString &CampoChave, QString &Chave)
{
    m_cancelada = false;
    m_falhou = false;
    const FonteDigitais *origem = fonte(Tabela, CampoDigital, CampoChave);
    const ModuloDados *dados = ModuloDados::atual();
    // An unknown source shows an error but leaves leituraFalhou false.
    if (!origem || !dados) {
        Panel1->setText(QStringLiteral("ERRO!!!"));
        Memo1->setPlainText(QStringLiteral("Tabela de digitais desconhecida: %1").arg(Tabela));
        setWindowTitle(QStringLiteral("Não encontrou"));
        return false;
    }

    QStringList chaves;
    QVector<FingerprintTemplate> digitais;
    SqlQuery q(dados->database(), QString::fromLatin1(origem->sql));
    if (!q.execOrReport()) {
        // Set so callers can tell an unreadable table from a refused finger.
        m_falhou = true;
        return false;
    }
    // Appended together, so index i of the templates is the row of key i.
    while (q.next()) {
        chaves << q.value(0).toString();
        digitais << FingerprintTemplate::fromText(q.value(1).toString());
    }

    FingerprintReader &leitor = LeitorDigital::leitor();
    // The callback captures this, so it is removed right after identify returns.
    leitor.setLivePicture([this](const QImage &) { Panel1->setText(QStringLiteral("Comparando digital")); });
    const FingerprintReader::Identification achou = leitor.identify(digitais);
    leitor.setLivePicture({});

    m_cancelada = achou.outcome == FingerprintReader::Outcome::Cancelled;
    // Only these outcomes show an error; a finger that matched nobody does not.
    if (achou.outcome == FingerprintReader::Outcome::Cancelled || achou.outcome == FingerprintReader::Outcome::NoFinger)
        Panel1->setText(QStringLiteral("ERRO!!!"));
    // A negative index means no match; Chave is then left as it was.
    if (achou.index < 0) {
        setWindowTitle(QStringLiteral("Não encontrou"));
        return false;
    }
    Chave = chaves.at(achou.index);
    return true;
}

bool TfmDigital::VerificaDigital(const QString &digital)
{
    FingerprintReader &leitor = LeitorDigital::leitor();
    const FingerprintReader::Outcome resultado = leitor.verify(FingerprintTemplate::fromText(digital));
    m_cancelada = resultado == FingerprintReader::Outcome::Cancelled;
    // Any outcome other than Matched and NotMatched, cancelling included, gives false with
    // "Comparação falhou".
    switch (resultado) {
    case FingerprintReader::Outcome::Matched:
        Panel1->setText(QStringLiteral("Comparação positiva!"));
        return true;
    case FingerprintReader::Outcome::NotMatched:
        Panel1->setText(QStringLiteral("Falha na comparação"));
        return false;
    default:
        Panel1->setText(QStringLiteral("Comparação falhou"));
        return false;
    }
}

bool TfmDigital::CadastraDigital()
{
    // Cleared first so a failed capture leaves Digital empty.
    Digital.clear();
    const FingerprintCapture lida = LeitorDigital::leitor().capture();
    m_cancelada = lida.status == FingerprintCapture::Status::Cancelled;
    if (!lida.captured()) {
        Panel1->setText(QStringLiteral("Falha no cadastro da digital!"));
        return false;
    }
    Digital = lida.fingerprint.text();
    Panel1->setText(QStringLiteral("Cadastro efetuado!"));
    return true;
}
