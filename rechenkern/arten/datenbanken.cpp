// The subject databases that are searched by hand and entered into the
// search protocol from outside, and the places of grey literature.

#include "arten/datenbanken.hpp"

#include "arten/trefferart.hpp"
#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace arten {

namespace {

// The address of the database finder, whose sheets describe how to search
// each database.
constexpr std::string_view zizidudad = "https://zizidudad.ebm-netzwerk.de";

// One line per database after the header: name, finder sheet, platform,
// access ("frei", "lizenziert" or "teils"), subject, start address.
constexpr std::string_view LISTE =
    "name\tzizidudad\toberflaeche\tzugang\tfach\tadresse\n"
    "ECRI Guidelines Trust\thttps://zizidudad.ebm-netzwerk.de/database_sheets/16376/\teigene\tfrei\tLeitlinien Medizin\thttps://guidelines.ecri.org/\n"
    "ACM Digital Library\thttps://zizidudad.ebm-netzwerk.de/database_sheets/acm-digital-library-2/\teigene\tfrei\tInformatik\thttps://dl.acm.org/\n"
    "AJOL\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ajol/\teigene\tfrei\tFachübergreifend Afrika\thttps://www.ajol.info/\n"
    "AWMF Leitlinien-Register\thttps://zizidudad.ebm-netzwerk.de/database_sheets/awmf-leitlinienregister/\teigene\tfrei\tLeitlinien Medizin\thttps://register.awmf.org/de/start\n"
    "BASE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/base/\teigene\tfrei\tFachübergreifend\thttps://www.base-search.net/\n"
    "BEME\thttps://zizidudad.ebm-netzwerk.de/database_sheets/beme/\teigene\tfrei\tMedizinische Ausbildung\thttps://www.bemecollaboration.org/\n"
    "Bibliomap\thttps://zizidudad.ebm-netzwerk.de/database_sheets/bibliomap/\teigene\tfrei\tPublic Health\thttps://eppi.ioe.ac.uk/webdatabases/Intro.aspx?ID=7\n"
    "Campbell Library\thttps://zizidudad.ebm-netzwerk.de/database_sheets/campbell-library/\teigene\tfrei\tSozialwissenschaften Evidenz\thttps://onlinelibrary.wiley.com/journal/18911803\n"
    "CareLit\thttps://zizidudad.ebm-netzwerk.de/database_sheets/carelit/\teigene\tlizenziert\tPflege\thttps://www.carelit.de/\n"
    "CINAHL\thttps://zizidudad.ebm-netzwerk.de/database_sheets/cinahl/\tebsco\tlizenziert\tPflege Gesundheitsberufe\thttps://search.ebscohost.com/\n"
    "Climate Change and Human Health Literature Portal\thttps://zizidudad.ebm-netzwerk.de/database_sheets/climate-change-and-human-health-literature-portal/\teigene\tfrei\tKlima Gesundheit\thttps://tools.niehs.nih.gov/cchhl/\n"
    "ClinicalTrials.gov\thttps://zizidudad.ebm-netzwerk.de/database_sheets/clinicaltrials-gov/\teigene\tfrei\tStudienregister Medizin\thttps://clinicaltrials.gov/\n"
    "Cochrane Library\thttps://zizidudad.ebm-netzwerk.de/database_sheets/cochrane-library/\tcochrane\tteils\tEvidenzbasierte Medizin\thttps://www.cochranelibrary.com/\n"
    "CORDIS\thttps://zizidudad.ebm-netzwerk.de/database_sheets/cordis/\teigene\tfrei\tForschungsförderung\thttps://cordis.europa.eu/\n"
    "CORE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/core/\teigene\tfrei\tFachübergreifend\thttps://core.ac.uk/\n"
    "COSMIN\thttps://zizidudad.ebm-netzwerk.de/database_sheets/cosmin/\teigene\tfrei\tMessinstrumente Gesundheit\thttps://database.cosmin.nl/\n"
    "COVID-evidence\thttps://zizidudad.ebm-netzwerk.de/database_sheets/covid-evidence/\teigene\tfrei\tMedizin COVID-19\thttps://covid-evidence.org/\n"
    "Deutscher Bildungsserver\thttps://zizidudad.ebm-netzwerk.de/database_sheets/deutscher-bildungsserver/\teigene\tfrei\tBildung\thttps://www.bildungsserver.de/\n"
    "Dialnet\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dialnet/\teigene\tfrei\tGeistes- Sozialwissenschaften\thttps://dialnet.unirioja.es/\n"
    "DIE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/die/\teigene\tfrei\tErwachsenenbildung\thttps://www.die-bonn.de/\n"
    "Dimensions\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dimensions/\teigene\tteils\tFachübergreifend\thttps://app.dimensions.ai/\n"
    "DIRUM\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dirum/\teigene\tfrei\tRehabilitation Messinstrumente\thttps://www.dirum.org/\n"
    "DiTa\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dita/\teigene\tfrei\tDiagnostik Physiotherapie\thttps://dita.org.au/\n"
    "DOAB\thttps://zizidudad.ebm-netzwerk.de/database_sheets/doab/\teigene\tfrei\tFachübergreifend Bücher\thttps://www.doabooks.org/\n"
    "DOAJ\thttps://zizidudad.ebm-netzwerk.de/database_sheets/doaj/\teigene\tfrei\tFachübergreifend Zeitschriften\thttps://doaj.org/\n"
    "DoPHER\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dopher/\teigene\tfrei\tPublic Health\thttps://eppi.ioe.ac.uk/webdatabases4/Intro.aspx?ID=9\n"
    "DRKS\thttps://zizidudad.ebm-netzwerk.de/database_sheets/drks/\teigene\tfrei\tStudienregister Medizin\thttps://drks.de/search/de\n"
    "Drugs@FDA Search\thttps://zizidudad.ebm-netzwerk.de/database_sheets/drugsfda-search/\teigene\tfrei\tArzneimittel\thttps://www.accessdata.fda.gov/scripts/cder/daf/\n"
    "DynaMed\thttps://zizidudad.ebm-netzwerk.de/database_sheets/dynamed/\teigene\tlizenziert\tMedizin Pflege Nachschlagewerk\thttps://www.dynamed.com/\n"
    "EBP-Datenbank\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ebp-datenbank/\teigene\tlizenziert\tErgotherapie\thttps://www.ergotherapie.de/\n"
    "EconLit via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/econlit-via-ebsco/\tebsco\tlizenziert\tWirtschaft\thttps://search.ebscohost.com/\n"
    "Education Source\thttps://zizidudad.ebm-netzwerk.de/database_sheets/education-source/\tebsco\tlizenziert\tBildung\thttps://search.ebscohost.com/\n"
    "Embase via Elsevier\thttps://zizidudad.ebm-netzwerk.de/database_sheets/embase-via-elsevier/\tembase\tlizenziert\tMedizin Pharmakologie\thttps://www.embase.com/\n"
    "Embase via Ovid\thttps://zizidudad.ebm-netzwerk.de/database_sheets/embase-via-ovid/\tovid\tlizenziert\tMedizin Pharmakologie\thttps://ovidsp.ovid.com/\n"
    "Emcare\thttps://zizidudad.ebm-netzwerk.de/database_sheets/emcare/\tovid\tlizenziert\tPflege Gesundheitsberufe\thttps://ovidsp.ovid.com/\n"
    "Epistemonikos\thttps://zizidudad.ebm-netzwerk.de/database_sheets/epistemonikos/\teigene\tfrei\tEvidenzbasierte Medizin\thttps://www.epistemonikos.org/\n"
    "EQUATOR Network\thttps://zizidudad.ebm-netzwerk.de/database_sheets/equator-network/\teigene\tfrei\tForschungsmethoden\thttps://www.equator-network.org/\n"
    "ERIC via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/eric-via-ebsco/\tebsco\tlizenziert\tBildung\thttps://search.ebscohost.com/\n"
    "ERIC (IES)\thttps://zizidudad.ebm-netzwerk.de/database_sheets/eric/\teigene\tfrei\tBildung\thttps://eric.ed.gov/\n"
    "eTools.ch\thttps://zizidudad.ebm-netzwerk.de/database_sheets/etools-ch/\teigene\tfrei\tMedizin Arzneimittel\thttps://www.etools.ch/\n"
    "European Medicines Agency’s medicine-related data\thttps://zizidudad.ebm-netzwerk.de/database_sheets/european-medicines-agencys-medicine-related-data/\teigene\tfrei\tArzneimittel\thttps://www.ema.europa.eu/en/medicines\n"
    "Fachportal Pädagogik\thttps://zizidudad.ebm-netzwerk.de/database_sheets/fachportal-paedagogik/\teigene\tfrei\tPädagogik\thttps://www.fachportal-paedagogik.de/\n"
    "FIT-Nursing Care\thttps://zizidudad.ebm-netzwerk.de/database_sheets/fit-nursing-care/\teigene\tlizenziert\tPflege\thttps://www.fit-care.de/\n"
    "GeroLit\thttps://zizidudad.ebm-netzwerk.de/database_sheets/gerolit/\teigene\tfrei\tGerontologie Alter\thttps://www.gerolit.de/\n"
    "Global Health via Ovid\thttps://zizidudad.ebm-netzwerk.de/database_sheets/global-health-via-ovid/\tovid\tlizenziert\tPublic Health Gesundheitssysteme\thttps://ovidsp.ovid.com/\n"
    "Google Scholar\thttps://zizidudad.ebm-netzwerk.de/database_sheets/google-scholar/\teigene\tfrei\tFachübergreifend\thttps://scholar.google.com/\n"
    "GoTriple\thttps://zizidudad.ebm-netzwerk.de/database_sheets/gotriple/\teigene\tfrei\tGeistes- Sozialwissenschaften\thttps://www.gotriple.eu/\n"
    "Haz-Map\thttps://zizidudad.ebm-netzwerk.de/database_sheets/haz-map/\teigene\tfrei\tArbeitsmedizin Toxikologie\thttps://haz-map.com/\n"
    "HaPI via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/health-and-psychosocial-instruments/\tebsco\tlizenziert\tMessinstrumente Gesundheit\thttps://search.ebscohost.com/\n"
    "HelveticAll\thttps://zizidudad.ebm-netzwerk.de/database_sheets/helveticall/\teigene\tfrei\tFachübergreifend Schweiz\thttps://www.helveticall.ch/\n"
    "International Guidelines Library\thttps://zizidudad.ebm-netzwerk.de/database_sheets/international-guidelines-library/\teigene\tfrei\tLeitlinien Medizin\thttps://g-i-n.net/international-guidelines-library\n"
    "ICTRP\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ictrp/\teigene\tfrei\tStudienregister Medizin\thttps://trialsearch.who.int/\n"
    "IEEE Xplore\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ieee-xplore/\teigene\tfrei\tTechnik Informatik\thttps://ieeexplore.ieee.org/\n"
    "International HTA Database\thttps://zizidudad.ebm-netzwerk.de/database_sheets/international-hta-database/\teigene\tfrei\tGesundheitstechnologiebewertung\thttps://database.inahta.org/\n"
    "KSR Evidence\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ksr-evidence/\teigene\tlizenziert\tGeriatrie\thttps://ksrevidence.com/\n"
    "KVK\thttps://zizidudad.ebm-netzwerk.de/database_sheets/kvk/\teigene\tfrei\tBibliothekskataloge\thttps://kvk.bibliothek.kit.edu/\n"
    "LearnTechLib\thttps://zizidudad.ebm-netzwerk.de/database_sheets/learntechlib/\teigene\tfrei\tBildung Technologie\thttps://www.learntechlib.org/\n"
    "Library Literature & Information Science Index\thttps://zizidudad.ebm-netzwerk.de/database_sheets/library-literature-information-science-index/\tebsco\tlizenziert\tBibliothekswesen\thttps://search.ebscohost.com/\n"
    "LIGHTS\thttps://zizidudad.ebm-netzwerk.de/database_sheets/lights/\teigene\tfrei\tForschungsmethoden\thttps://lights.science/\n"
    "LILACS\thttps://zizidudad.ebm-netzwerk.de/database_sheets/lilacs/\teigene\tfrei\tGesundheit Lateinamerika\thttps://lilacs.bvsalud.org/\n"
    "LISA via ProQuest\thttps://zizidudad.ebm-netzwerk.de/database_sheets/lisa-via-proquest/\tproquest\tlizenziert\tBibliothekswesen\thttps://www.proquest.com/\n"
    "LISTA\thttps://zizidudad.ebm-netzwerk.de/database_sheets/lista/\tebsco\tlizenziert\tBibliothekswesen\thttps://search.ebscohost.com/\n"
    "LIVIVO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/livivo/\tlivivo\tfrei\tLebenswissenschaften Medizin\thttps://www.livivo.de/\n"
    "MEDLINE via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medline-medical-literature-analysis-and-retrieval-system-online-via-ebsco/\tebsco\tlizenziert\tMedizin\thttps://search.ebscohost.com/\n"
    "MEDLINE via Ovid\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medline-via-ovid/\tovid\tlizenziert\tMedizin\thttps://ovidsp.ovid.com/\n"
    "MEDLINE via ProQuest\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medline-via-proquest/\tproquest\tlizenziert\tMedizin\thttps://www.proquest.com/\n"
    "MEDLINE via PubMed\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medline-via-pubmed/\tpubmed\tfrei\tMedizin\thttps://pubmed.ncbi.nlm.nih.gov/\n"
    "MEDLINE via Web of Science\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medline-via-web-of-science/\twos\tlizenziert\tMedizin\thttps://www.webofscience.com/\n"
    "medRxiv\thttps://zizidudad.ebm-netzwerk.de/database_sheets/medrxiv/\teigene\tfrei\tMedizin Preprints\thttps://www.medrxiv.org/\n"
    "MIC Database via Ovid\thttps://zizidudad.ebm-netzwerk.de/database_sheets/mic-database-via-ovid/\tovid\tlizenziert\tHebammenwesen\thttps://ovidsp.ovid.com/\n"
    "NICE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/nice/\teigene\tfrei\tLeitlinien Medizin Pflege\thttps://www.nice.org.uk/guidance\n"
    "Open Test Archive\thttps://zizidudad.ebm-netzwerk.de/database_sheets/open-test-archive/\teigene\tfrei\tPsychologie Tests\thttps://www.testarchiv.eu/\n"
    "OTDBASE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/otdbase/\teigene\tlizenziert\tErgotherapie\thttps://www.otdbase.org/\n"
    "OTseeker\thttps://zizidudad.ebm-netzwerk.de/database_sheets/otseeker/\teigene\tfrei\tErgotherapie\thttps://www.otseeker.com/\n"
    "PBSC\thttps://zizidudad.ebm-netzwerk.de/database_sheets/pbsc/\tebsco\tlizenziert\tPsychologie Verhaltenswissenschaften\thttps://search.ebscohost.com/\n"
    "PDQ-Evidence\thttps://zizidudad.ebm-netzwerk.de/database_sheets/pdq-evidence/\teigene\tfrei\tEvidenzbasierte Medizin\thttps://www.pdq-evidence.org/\n"
    "PEDro\thttps://zizidudad.ebm-netzwerk.de/database_sheets/pedro/\teigene\tfrei\tPhysiotherapie\thttps://pedro.org.au/\n"
    "Preprints\thttps://zizidudad.ebm-netzwerk.de/database_sheets/preprints/\teigene\tfrei\tFachübergreifend Preprints\thttps://www.preprints.org/\n"
    "PROSPERO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/prospero/\teigene\tfrei\tReview-Register Gesundheit\thttps://www.crd.york.ac.uk/prospero/\n"
    "PsycExtra via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/psycextra-via-ebsco/\tebsco\tlizenziert\tPsychologie\thttps://search.ebscohost.com/\n"
    "PsycInfo via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/psycinfo-via-ebsco/\tebsco\tlizenziert\tPsychologie\thttps://search.ebscohost.com/\n"
    "PsycInfo via Ovid\thttps://zizidudad.ebm-netzwerk.de/database_sheets/psycinfo-via-ovid/\tovid\tlizenziert\tPsychologie\thttps://ovidsp.ovid.com/\n"
    "PSYNDEX via EBSCO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/psyndex-via-ebsco/\tebsco\tlizenziert\tPsychologie\thttps://search.ebscohost.com/\n"
    "PubPharm\thttps://zizidudad.ebm-netzwerk.de/database_sheets/pubpharm/\teigene\tfrei\tPharmazie\thttps://www.pubpharm.de/\n"
    "PubPsych\thttps://zizidudad.ebm-netzwerk.de/database_sheets/pubpsych/\teigene\tfrei\tPsychologie\thttps://pubpsych.zpid.de/\n"
    "REHABDATA\thttps://zizidudad.ebm-netzwerk.de/database_sheets/rehabdata/\teigene\tfrei\tRehabilitation\thttps://naric.com/?q=REHABDATA\n"
    "Research Square\thttps://zizidudad.ebm-netzwerk.de/database_sheets/research-square/\teigene\tfrei\tFachübergreifend Preprints\thttps://www.researchsquare.com/\n"
    "SciELO\thttps://zizidudad.ebm-netzwerk.de/database_sheets/scielo/\teigene\tfrei\tFachübergreifend Lateinamerika\thttps://search.scielo.org/\n"
    "ScienceOpen\thttps://zizidudad.ebm-netzwerk.de/database_sheets/scienceopen/\teigene\tfrei\tFachübergreifend\thttps://www.scienceopen.com/\n"
    "Scopus\thttps://zizidudad.ebm-netzwerk.de/database_sheets/scopus/\tscopus\tlizenziert\tFachübergreifend\thttps://www.scopus.com/\n"
    "Semantic Scholar\thttps://zizidudad.ebm-netzwerk.de/database_sheets/semantic-scholar/\teigene\tfrei\tFachübergreifend\thttps://www.semanticscholar.org/\n"
    "SIGN\thttps://zizidudad.ebm-netzwerk.de/database_sheets/sign/\teigene\tfrei\tLeitlinien Medizin\thttps://www.sign.ac.uk/\n"
    "SNCTP\thttps://zizidudad.ebm-netzwerk.de/database_sheets/snctp/\teigene\tfrei\tStudienregister Medizin\thttps://www.kofam.ch/de/studienportal/\n"
    "speechBITE\thttps://zizidudad.ebm-netzwerk.de/database_sheets/speechbite/\teigene\tfrei\tLogopädie\thttps://speechbite.com/\n"
    "SSOAR\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ssoar/\teigene\tfrei\tSozialwissenschaften\thttps://www.ssoar.info/\n"
    "SSRN\thttps://zizidudad.ebm-netzwerk.de/database_sheets/ssrn/\teigene\tfrei\tFachübergreifend Preprints\thttps://www.ssrn.com/\n"
    "Swisscovery\thttps://zizidudad.ebm-netzwerk.de/database_sheets/swisscovery/\teigene\tfrei\tBibliothekskataloge Schweiz\thttps://swisscovery.slsp.ch/\n"
    "The Lens\thttps://zizidudad.ebm-netzwerk.de/database_sheets/the-lens/\teigene\tfrei\tFachübergreifend\thttps://www.lens.org/\n"
    "TIB\thttps://zizidudad.ebm-netzwerk.de/database_sheets/tib/\teigene\tfrei\tTechnik Naturwissenschaften\thttps://www.tib.eu/\n"
    "TRIP Database\thttps://zizidudad.ebm-netzwerk.de/database_sheets/trip-database/\teigene\tfrei\tEvidenzbasierte Medizin\thttps://www.tripdatabase.com/\n"
    "TRoPHI\thttps://zizidudad.ebm-netzwerk.de/database_sheets/trophi/\teigene\tfrei\tPublic Health\thttps://eppi.ioe.ac.uk/webdatabases4/Intro.aspx?ID=12\n"
    "Web of Science Core Collection\thttps://zizidudad.ebm-netzwerk.de/database_sheets/web-of-science-core-collection/\twos\tlizenziert\tFachübergreifend\thttps://www.webofscience.com/\n"
    "wiso\thttps://zizidudad.ebm-netzwerk.de/database_sheets/wiso/\teigene\tlizenziert\tWirtschaft Sozialwissenschaften\thttps://www.wiso-net.de/\n"
    "ZIS\thttps://zizidudad.ebm-netzwerk.de/database_sheets/zis/\teigene\tfrei\tSozialwissenschaften Messinstrumente\thttps://zis.gesis.org/\n"
    "ZQP\thttps://zizidudad.ebm-netzwerk.de/database_sheets/zqp/\teigene\tfrei\tPflege Leitlinien\thttps://www.zqp.de/\n";

struct Erkennung {
    std::string_view name;
    std::vector<std::string_view> aliase;
    std::string_view slug;
    std::string_view slug_mit_ovid;
};

const std::vector<Erkennung>& erkennungen() {
    static const std::vector<Erkennung> tabelle{
        {"CINAHL", {"cinahl"}, "cinahl", ""},
        {"CareLit", {"carelit"}, "carelit", ""},
        {"Cochrane Library", {"cochrane"}, "cochrane-library", ""},
        {"Embase", {"embase"}, "embase-via-elsevier", "embase-via-ovid"},
        {"APA PsycInfo", {"psycinfo", "psyndex"}, "psycinfo-via-ebsco", "psycinfo-via-ovid"},
        {"PubMed", {"pubmed", "medline"}, "medline-via-pubmed", ""},
        {"LIVIVO", {"livivo"}, "livivo", ""},
        {"AWMF-Leitlinienregister", {"awmf"}, "awmf-leitlinienregister", ""},
        {"ClinicalTrials.gov", {"clinicaltrials", "clinicaltrials gov"}, "clinicaltrials-gov", ""},
        {"DRKS", {"drks", "register klinischer studien"}, "drks", ""},
        {"Web of Science", {"web of science"}, "web-of-science-core-collection", ""},
        {"Scopus", {"scopus"}, "scopus", ""},
        {"PEDro", {"pedro"}, "pedro", ""},
        {"OTseeker", {"otseeker"}, "otseeker", ""},
        {"GeroLit", {"gerolit"}, "gerolit", ""},
        {"BASE", {"base", "bielefeld academic search engine"}, "base", ""},
    };
    return tabelle;
}

std::string_view ohne_leerraum(std::string_view s) {
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && leer(s.front())) s.remove_prefix(1);
    while (!s.empty() && leer(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<Fachdatenbank> lies_liste(std::string_view text) {
    std::vector<Fachdatenbank> liste;
    bool kopf = true;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view zeile = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (kopf) {
            kopf = false;
            continue;
        }
        std::vector<std::string_view> felder;
        std::size_t ab = 0;
        while (true) {
            const std::size_t tab = zeile.find('\t', ab);
            felder.push_back(zeile.substr(ab, tab == std::string_view::npos ? std::string_view::npos : tab - ab));
            if (tab == std::string_view::npos) break;
            ab = tab + 1;
        }
        if (felder.size() != 6) continue;
        const std::string_view oberflaeche = felder[2].substr(0, felder[2].find(','));
        liste.push_back(Fachdatenbank{std::string(felder[0]), std::string(felder[1]), felder[3] == "lizenziert",
                                      std::string(ohne_leerraum(oberflaeche)), std::string(felder[5]),
                                      std::string(felder[4])});
    }
    return liste;
}

// Read once per process, on first use, then only read.
const std::vector<Fachdatenbank>& liste() {
    static const std::vector<Fachdatenbank> gelesen = lies_liste(LISTE);
    return gelesen;
}

bool gleich_ohne_ascii_gross(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::optional<Fachdatenbank> fachdatenbank_namens(std::string_view name) {
    const std::string_view gesucht = ohne_leerraum(name);
    for (const auto& eintrag : liste()) {
        if (gleich_ohne_ascii_gross(eintrag.name, gesucht)) return eintrag;
    }
    return std::nullopt;
}

std::string_view finderadresse() { return zizidudad; }

}  // namespace arten

std::vector<Fachdatenbank> fachdatenbanken() {
    std::vector<std::pair<std::string, Fachdatenbank>> sortiert;
    for (const auto& eintrag : arten::liste()) sortiert.emplace_back(text::klein(eintrag.name), eintrag);
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Fachdatenbank> aus;
    for (auto& [schluessel, eintrag] : sortiert) aus.push_back(std::move(eintrag));
    return aus;
}

std::optional<Fachdatenbank> fachdatenbank(const std::string& text) {
    std::string verbunden = " ";
    for (const auto& wort : arten::woerter(text)) verbunden += wort + " ";
    const auto enthaelt = [&](std::string_view wort) {
        return verbunden.find(" " + std::string(wort) + " ") != std::string::npos;
    };
    for (const auto& zeile : arten::erkennungen()) {
        for (const auto alias : zeile.aliase) {
            if (!enthaelt(alias)) continue;
            const std::string_view slug = !zeile.slug_mit_ovid.empty() && enthaelt("ovid") ? zeile.slug_mit_ovid : zeile.slug;
            const std::string blatt = std::string(arten::zizidudad) + "/database_sheets/" + std::string(slug) + "/";
            for (const auto& eintrag : arten::liste()) {
                if (eintrag.zizidudad == blatt) {
                    Fachdatenbank gefunden = eintrag;
                    gefunden.name = std::string(zeile.name);
                    return gefunden;
                }
            }
            return std::nullopt;
        }
    }
    return arten::fachdatenbank_namens(text);
}

std::vector<Selbstsuchstelle> stellen_zum_selbstsuchen() {
    return {
        {"AWMF-Register", "Leitlinien der medizinischen Fachgesellschaften", "https://register.awmf.org/"},
        {"DNQP", "Expertenstandards in der Pflege", "https://www.dnqp.de/"},
        {"IQWiG", "Berichte zu Nutzen und Schaden", "https://www.iqwig.de/"},
        {"Cochrane Library", "Systematische Übersichtsarbeiten", "https://www.cochranelibrary.com/"},
        {"Katalog der DNB", "Hochschulschriften und Bücher aus Deutschland", "https://portal.dnb.de/"},
        {"BASE", "Graue Literatur und Hochschulschriften weltweit", "https://www.base-search.net/"},
        {"LIVIVO", "Medizin, Gesundheit und Pflege, frei, von ZB MED", "https://www.livivo.de/"},
        {"ZizIdudad", "Welche Datenbank noch? Rund 100 im Vergleich, vom EbM-Netzwerk", std::string(arten::zizidudad) + "/"},
    };
}

}  // namespace rechenkern
