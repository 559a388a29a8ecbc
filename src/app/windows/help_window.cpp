/*
 * Builds the help window as a tab widget with one read-only text page per entry of kTextPages,
 * loaded from the program's resources, followed by the Functions page. The About page, first in
 * the table, is wrapped with two link labels whose clicks are passed on as the window's own
 * signals. The window starts at a fixed size and is placed beside its parent's window each time it
 * is shown.
 */
#include "app/windows/help_window.h"

#include "app/ui/click_label.h"
#include "app/ui/escape_closes.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/functions_page.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {
namespace {

constexpr QSize kWindowSize(900, 620);

struct HelpPage {
  const char* title;
  const char* resource;
  const char* description;
};

constexpr HelpPage kTextPages[] = {
    {"About", "about.html", "The program's version, its changes, and links to its maintainers"},
    {"Basics", "basics.html", "The main window, following links, direct updates, mail and requests"},
    {"Advanced", "advanced.html", "How to search"},
    {"Packages", "packages.html", "Obtaining software from your distribution"},
    {"Downloads", "downloads.html", "Obtaining software from the web"},
    {"From source", "source.html", "Building software from its source code"},
    {"KV_specialization_for_Lumarest", "kivo.html", "What the catalogue's scripts reach of Lumarest"},
};

// A page of text from the program's resources; "@VERSION@" becomes this build's version.
QTextBrowser* TextPage(const HelpPage& page) {
  // A page missing from the resources leaves html empty, so its tab shows blank instead of
  // failing.
  QFile file(QStringLiteral(":/help/%1").arg(QLatin1String(page.resource)));
  QString html;
  if (file.open(QIODevice::ReadOnly)) html = QString::fromUtf8(file.readAll());
  html.replace(QLatin1String("@VERSION@"), QLatin1String(LUMAREST_VERSION));
  auto* text = Described(Named<QTextBrowser>(page.title), page.title, page.description);
  // With openLinks off, clicking a link does not navigate the browser away from the page.
  text->setOpenLinks(false);
  text->setHtml(html);
  return text;
}

}  // namespace

TForm2::TForm2(LibraryCatalogue& libraries, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  CloseOnEscape(*this);
  setWindowTitle(QStringLiteral("Help form"));
  PageControl1 = Named<QTabWidget>("PageControl1");
  Described(PageControl1->tabBar(), "Help pages", "Chooses a page of the help");
  // Screen readers read a tab's tool tip as its description.
  auto add = [this](QWidget* page, const char* title, const char* description) {
    const int tab = PageControl1->addTab(page, QLatin1String(title));
    PageControl1->setTabToolTip(tab, QLatin1String(description));
  };
  for (const HelpPage& page : kTextPages) {
    QTextBrowser* text = TextPage(page);
    // The address comparison picks the table's first entry, the About page, as the one that gets
    // the link labels.
    add(&page == kTextPages ? WithLinks(text) : text, page.title, page.description);
  }
  // The page reads the catalogue only when first shown, so building it here costs no catalogue
  // lookup.
  add(new FunctionsPage(libraries), "Functions", "Every library function that scripts can call");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  resize(kWindowSize);
  // Placement dereferences parentWidget(), so this window needs a parent. The window's size is
  // read at each show, so a user's resize carries over to where it opens next.
  PlaceBesideParentWhenShown(*this);
}

QWidget* TForm2::WithLinks(QWidget* text) {
  auto* page = new QWidget;
  auto* site = SiteLink("SiteLink");
  auto* mail = MailLink("MailLink");
  connect(site, &ClickLabel::clicked, this, &TForm2::siteLinkClicked);
  connect(mail, &ClickLabel::clicked, this, &TForm2::mailLinkClicked);
  auto* links = new QHBoxLayout;
  links->addWidget(site);
  links->addWidget(mail);
  links->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(text, 1);
  layout->addLayout(links);
  return page;
}

}  // namespace app
