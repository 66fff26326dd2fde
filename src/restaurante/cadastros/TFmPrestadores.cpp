/*
 * Builds the delivery-provider registry: one editable DataSet over prestadores sorted by name,
 * four line edits bound to its columns with their lengths, a quick search and a required name, and
 * then opens the data.
 */
#include "cadastros/TFmPrestadores.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/TdmzDados.h"

#include <QLineEdit>

namespace {
const QString sqlPrestadores = QStringLiteral("select * from prestadores order by Nome");
}

TFmPrestadores::TFmPrestadores(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Prestadores de Serviço"), parent)
{
    setObjectName(QStringLiteral("FmPrestadores"));
    qyPrestadores = new DataSet(dmzDados->database(), sqlPrestadores, this);
    defineConsulta(qyPrestadores, sqlPrestadores);
    // Creates the bound edit, caps its length and adds it to the base form under the label, in
    // call order.
    auto caixa = [this](const char *nome, const char *campo, const char *rotulo, int tamanho) {
        QLineEdit *e = FieldBinding::newLineEdit(this, QString::fromLatin1(nome), qyPrestadores, QString::fromLatin1(campo));
        e->setMaxLength(tamanho);
        adicionaCampo(QString::fromLatin1(rotulo), e);
        return e;
    };
    DBEdit1 = caixa("DBEdit1", "Nome", "Nome", 50);
    DBEdit2 = caixa("DBEdit2", "Documento", "Documento", 50);
    DBEdit3 = caixa("DBEdit3", "Telefone1", "Telefone1", 10);
    DBEdit4 = caixa("DBEdit4", "Telefone2", "Telefone2", 10);
    defineLocalizar({QStringLiteral("idprestador:Codigo:N,Nome:Nome:S,Documento:Documento:S"), QStringLiteral("prestadores"),
                     QStringLiteral("Nome"), QStringLiteral("idprestador"), QString(), QString(), true,
                     QStringLiteral("Pesquisa De Prestadores De Serviço")});
    exigeAoGravar(DBEdit1, QStringLiteral("Nome"), QStringLiteral("Informe o nome do prestador!"));
    // Opened last, after every binding and rule is in place.
    abre();
}
