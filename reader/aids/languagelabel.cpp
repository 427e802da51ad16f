#include "languagelabel.h"

#include "app/appshell.h"

namespace tarvelo {

LanguageLabel::LanguageLabel(QObject *parent)
    : LocalisedVisual(parent)
{
}

void LanguageLabel::componentComplete()
{
    show(AppShell::lang);
}

} // namespace tarvelo
