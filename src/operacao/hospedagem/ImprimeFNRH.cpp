/*
 * Fills the guest registration form from the guest's row, the hotel configuration and the city
 * tables, then shows it. PreencheFNRH reopens the hotel configuration and the form's guest query
 * with the guest id. It stamps the current clock time as the entry, ticks the sex, trip purpose
 * and transport boxes from the first letter of each column, and turns four city ids into text with
 * one query each. ImprimeFNRH builds the form as a local, fills it and hands its report to
 * preview.
 */
#include "hospedagem/ImprimeFNRH.h"

#include "Clock.h"
#include "DataSet.h"
#include "inicio/ModuloDados.h"
#include "ReportItems.h"
#include "Sql.h"
#include "hospedagem/TfmRelFNRH.h"

namespace {
// A city with its state id and country name. texto gives "Recife - PE - Brasil" for those three
// parts, or an empty string when no city was found, so an unknown place prints an empty box.
struct Lugar {
    QString cidade, uf, pais;
    QString texto() const { return cidade.isEmpty() ? QString() : cidade + QStringLiteral(" - ") + uf + QStringLiteral(" - ") + pais; }
};

Lugar LeLugar(const QVariant &idCidade)
{
    // A guest with no city recorded gets an empty place without a query.
    if (idCidade.isNull())
        return {};
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("SELECT (cidade.nomecidade) as cidade, (estado.idestado) as uf, (pais.nome) as pais from "
                              " cidade, estado, pais WHERE pais.idpais = cidade.idpais "
                              " and estado.idestado = cidade.idestado and cidade.idcidade = :pidcidade"));
    q.bind(QStringLiteral("pidcidade"), idCidade);
    // A failed query or an id with no city row also gives an empty place; no error is shown.
    if (!q.exec() || !q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Puts "X" in the box of the group whose letter matches the first letter of the value.
void Marca(const QString &valor, std::initializer_list<std::pair<QChar, ReportLabel *>> caixas)
{
    // An empty value leaves letra null, and every box is then blanked. Only the value is
    // upper-cased, so the letters in caixas must be upper-case: sexo "f" gives 'F', so qrFeminino
    // gets "X" and qrMasculino a blank.
    const QChar letra = valor.isEmpty() ? QChar() : valor.at(0).toUpper();
    for (const auto &[l, caixa] : caixas)
        caixa->setText(!letra.isNull() && l == letra ? QStringLiteral("X") : QStringLiteral(" "));
}
} // namespace

void PreencheFNRH(TfmRelFNRH &ficha, int idHospede, const QString &nomeQuarto)
{
    ModuloDados &dados = *ModuloDados::atual();
    // Closed and opened again so the hotel name, phone, address and CEP read at the end are
    // current.
    dados.qyConfig->close();
    dados.qyConfig->open();
    DataSet &hospede = *ficha.qyFRNH;
    // Closed before the parameter changes so that open runs the query again for this guest.
    hospede.close();
    hospede.setParam(QStringLiteral("pidhospede"), idHospede);
    hospede.open();

    // The entry date and hour on the form are the moment of printing, not a time read from the
    // stay.
    const QDateTime agora = Clock::now();
    ficha.qrDia->setText(agora.toString(QStringLiteral("dd")));
    ficha.qrMes->setText(agora.toString(QStringLiteral("MM")));
    ficha.qrAno->setText(agora.toString(QStringLiteral("yy")));
    ficha.qrHora->setText(agora.toString(QStringLiteral("hh:mm")));
    Marca(hospede.value(QStringLiteral("sexo")).toString(), {{u'F', ficha.qrFeminino}, {u'M', ficha.qrMasculino}});
    Marca(hospede.value(QStringLiteral("motivoviagem")).toString(),
          {{u'T', ficha.qrTurismo}, {u'N', ficha.qrNegocio}, {u'C', ficha.qrConvencao}, {u'O', ficha.qrOutro}});
    Marca(hospede.value(QStringLiteral("meiotransporte")).toString(),
          {{u'A', ficha.qrAviao}, {u'N', ficha.qrNavio}, {u'C', ficha.qrAutomovel}, {u'O', ficha.qrOnibus}});
    ficha.qrQuarto->setText(nomeQuarto);
    // The employer's city and state go in two separate boxes, so the parts are used instead of
    // texto.
    const Lugar empresa = LeLugar(hospede.value(QStringLiteral("idcidadeempresa")));
    ficha.qrCidadeEmp->setText(empresa.cidade);
    ficha.qrUfEmp->setText(empresa.uf);
    ficha.qrCidadeHosp->setText(LeLugar(hospede.value(QStringLiteral("idcidade"))).texto());
    ficha.qrUltimaProc->setText(LeLugar(hospede.value(QStringLiteral("idcidadeprocedencia"))).texto());
    ficha.qrProximaProc->setText(LeLugar(hospede.value(QStringLiteral("idcidadedestino"))).texto());

    // Reads one column of the current configuration row as text.
    auto config = [&dados](const char *campo) { return dados.qyConfig->field(QString::fromLatin1(campo)).asString(); };
    ficha.qrNomeHotel->setText(config("nomehotel"));
    ficha.qrTelefoneHotel->setText(config("telefone"));
    ficha.qrEnderecoHotel->setText(config("endereco"));
    ficha.qrCepHotel->setText(config("cep"));
}

void ImprimeFNRH(QWidget *pai, int idHospede, const QString &nomeQuarto)
{
    TfmRelFNRH ficha;
    PreencheFNRH(ficha, idHospede, nomeQuarto);
    ficha.QuickRep1.preview(pai);
}
