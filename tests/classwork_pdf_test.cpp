// The handout and the key as the real program writes them (transport-solve
// hands --variants to transport-solve-report, which draws with Qt): the PDFs
// read back with pdfinfo and pdftotext (poppler-utils), the OpenDocument
// texts with unzip and, where it is installed, LibreOffice.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QXmlStreamReader>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "odt_tables.h"
#include "test_folder.h"

namespace {

// Reads the whole file as bytes; the results of the outside tools are read back through it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The leading space lets pieces be appended one after another as separate shell words. The single
// quotes keep spaces inside a path within one word.
std::string Quoted(const std::string& text) { return std::string(" '").append(text).append("'"); }

// The program run in a process of its own; its exit status.
int RunProgram(const std::vector<std::string>& args) {
    // Unsetting DISPLAY makes the program, and the report drawing it starts, run without a
    // display. TRANSPORT_SOLVE is a macro giving the path to run.
    std::string command = "env -u DISPLAY" + Quoted(TRANSPORT_SOLVE);
    for (const std::string& arg : args) command += Quoted(arg);
    // Standard output and standard error go to files in the test folder. The assertions read
    // err.txt back as their failure message.
    command.append(" >").append(Quoted((test_folder::Current() / "out.txt").string()));
    command.append(" 2>").append(Quoted((test_folder::Current() / "err.txt").string()));
    // std::system returns a wait status. A program killed by a signal is reported as -1 rather
    // than as an exit code.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the command prints for the PDF (after: its words after the file's name).
std::string Output(const std::string& command, const std::filesystem::path& pdf, const std::string& after = "") {
    const std::filesystem::path text = pdf.string() + ".out";
    EXPECT_EQ(std::system((command + Quoted(pdf.string()) + after + " >" + Quoted(text.string())).c_str()), 0)
        << command << " (poppler-utils) must be installed";
    return ReadFile(text);
}

// Parses the "Pages:" line that pdfinfo prints and returns -1 when there is none.
int Pages(const std::filesystem::path& pdf) {
    std::smatch pages;
    const std::string info = Output("pdfinfo", pdf);
    return std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(pages[1]) : -1;
}

std::string Text(const std::filesystem::path& pdf) {
    // All runs of whitespace become one space, so a heading broken across lines in the PDF still
    // matches "Вариант N ".
    return std::regex_replace(Output("pdftotext -enc UTF-8", pdf, " -"), std::regex("\\s+"), " ");
}


// The optimum of each variant, from answers.csv.
std::vector<std::string> Optima(const std::filesystem::path& folder) {
    std::istringstream key(ReadFile(folder / "answers.csv"));
    std::vector<std::string> optima;
    std::string line;
    std::getline(key, line);
    while (std::getline(key, line)) optima.push_back(line.substr(line.find(';') + 1, line.find(';', line.find(';') + 1) - line.find(';') - 1));
    return optima;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Counts matches that do not overlap, searching again after the end of each match.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A member of a ZIP archive, as unzip reads it.
std::string ZipMember(const std::filesystem::path& archive, const std::string& member) {
    // unzip -p prints the member to standard output. It is saved as "<archive>.<member>" and read
    // back.
    const std::filesystem::path out = archive.string() + "." + member;
    EXPECT_EQ(std::system(("unzip -p" + Quoted(archive.string()) + Quoted(member) + " >" + Quoted(out.string())).c_str()), 0)
        << member;
    return ReadFile(out);
}

// The XML's text, its elements left out: what a reader of the document reads.
std::string XmlText(const std::string& xml) {
    // Joins the character data. Every start tag adds a space, so the text of neighbouring cells or
    // headings does not run together. Whitespace is then collapsed as in Text. hasError catches
    // XML that is not well formed.
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::string text;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::Characters) text += reader.text().toString().toStdString();
        else if (reader.isStartElement()) text += ' ';
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// With 30 variants of 3×4 and seed 7, the handout must fit on at most 8 pages.
TEST(VariantPages, ThirtyVariantsOfThreeByFourOnAFewPagesAndTheirKey) {
    const std::filesystem::path folder = test_folder::Current() / "class";
    ASSERT_EQ(RunProgram({"--variants", "30", "--size", "3x4", "--seed", "7", "--out", folder.string()}), 0)
        << ReadFile(test_folder::Current() / "err.txt");
    EXPECT_LE(Pages(folder / "handout.pdf"), 8);
    const std::string handout = Text(folder / "handout.pdf");
    const std::string key = Text(folder / "answers.pdf");
    const std::vector<std::string> optima = Optima(folder);
    ASSERT_EQ(optima.size(), 30u);
    for (int number = 1; number <= 30; ++number) {
        SCOPED_TRACE(number);
        // The trailing space keeps "Вариант 1 " from matching inside "Вариант 10" through "Вариант
        // 19".
        const std::string heading = "Вариант " + std::to_string(number) + " ";
        EXPECT_NE(handout.find(heading), std::string::npos);
        EXPECT_NE(key.find(heading), std::string::npos);
        // The key must print each variant's optimum exactly as answers.csv gives it, so the PDF
        // and the CSV agree.
        EXPECT_NE(key.find("Наименьшая стоимость F = " + optima[static_cast<std::size_t>(number - 1)] + ";"), std::string::npos);
    }
    EXPECT_EQ(handout.find("F ="), std::string::npos) << "the handout holds no answers";
    EXPECT_NE(handout.find("Потребности"), std::string::npos);
    // Without --format, only PDFs are written.
    EXPECT_FALSE(std::filesystem::exists(folder / "handout.odt")) << "PDF unless another format is asked";
}

// The handout and the key for a word processor hold what the PDFs hold, as a
// document's own headings and tables: a heading per variant under the title,
// a table per variant, the optimum of each in the key and none in the handout.
TEST(VariantPages, OpenDocumentHandoutAndKeyHoldTheBlocksOfThePdfs) {
    const std::filesystem::path folder = test_folder::Current() / "class";
    // An open request with seed 11, written in both formats, so the OpenDocument files can be
    // checked against the optima in answers.csv.
    ASSERT_EQ(RunProgram({"--variants", "7", "--size", "3x4", "--seed", "11", "--open", "--format", "pdf,odt", "--out",
                          folder.string()}),
              0)
        << ReadFile(test_folder::Current() / "err.txt");
    ASSERT_TRUE(std::filesystem::exists(folder / "handout.pdf"));
    const std::vector<std::string> optima = Optima(folder);
    ASSERT_EQ(optima.size(), 7u);
    for (const char* name : {"handout.odt", "answers.odt"}) {
        SCOPED_TRACE(name);
        // The mimetype member must hold exactly the OpenDocument text type.
        EXPECT_EQ(ZipMember(folder / name, "mimetype"), "application/vnd.oasis.opendocument.text");
        const std::string content = ZipMember(folder / name, "content.xml");
        const std::string text = XmlText(content);
        EXPECT_EQ(Count(content, "<table:table "), 7u) << "a real table per variant";
        EXPECT_EQ(odt_tables::RowsThatDoNotFit(content), std::vector<std::string>{}) << "a tariff and its amount in one cell";
        EXPECT_EQ(Count(content, "<text:h "), 8u) << "the title and a heading per variant";
        EXPECT_NE(content.find("style:may-break-between-rows=\"false\""), std::string::npos)
            << "a variant's table is not split between pages";
        EXPECT_EQ(Count(content, "text:outline-level=\"1\""), 1u);
        for (int number = 1; number <= 7; ++number) {
            const std::string heading = "Вариант " + std::to_string(number) + " ";
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
            const std::string optimum = "F = " + optima[static_cast<std::size_t>(number - 1)] + ";";
            // Each optimum must appear in answers.odt and must not appear in handout.odt.
            EXPECT_EQ(text.find(optimum) != std::string::npos, std::string(name) == "answers.odt") << optimum;
        }
        EXPECT_NE(text.find("Потребности"), std::string::npos);
    }
    // "фиктивн" is a stem, so it matches any ending of the word.
    EXPECT_NE(XmlText(ZipMember(folder / "answers.odt", "content.xml")).find("фиктивн"), std::string::npos)
        << "an open problem's key names its added line";
}

// A word processor opens the handout as a teacher would. Needs LibreOffice,
// which the project's tests do not install.
TEST(VariantPages, OpenDocumentHandoutOpensInAWordProcessor) {
    // The test is skipped, not failed, when soffice cannot be found on the PATH.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path folder = test_folder::Current() / "class";
    ASSERT_EQ(RunProgram({"--variants", "3", "--size", "2x3", "--seed", "4", "--format", "odt", "--full-key", "--out",
                          folder.string()}),
              0)
        << ReadFile(test_folder::Current() / "err.txt");
    // With --format odt alone, no PDF is written.
    EXPECT_FALSE(std::filesystem::exists(folder / "handout.pdf")) << "only the format asked";
    for (const char* name : {"handout", "answers"}) {
        SCOPED_TRACE(name);
        // A profile of the test's own: a first start makes one.
        const std::string command = "soffice -env:UserInstallation=file://" + (test_folder::Current() / "profile").string() +
                                    " --headless --convert-to txt:Text --outdir" + Quoted(test_folder::Current().string()) +
                                    Quoted((folder / (std::string(name) + ".odt")).string()) + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string text =
            std::regex_replace(ReadFile(test_folder::Current() / (std::string(name) + ".txt")), std::regex("\\s+"), " ");
        for (const char* part : {"Вариант 1", "Вариант 3", "Потребности"}) EXPECT_NE(text.find(part), std::string::npos) << part;
        // --full-key adds each variant's optimal plan section to the key only. The handout must
        // not get one.
        EXPECT_EQ(text.find("Вариант 3. Оптимальный план") != std::string::npos, std::string(name) == "answers") << text;
    }
}

// Two runs with identical arguments must give byte-identical files in every format. The third run
// adds only --full-key: its key must run to more pages, and its handout must be unchanged.
TEST(VariantPages, TheSameSeedGivesTheSameFilesDocumentsIncludedAndTheFullKeyHasEachAccount) {
    const std::vector<std::string> asked = {"--variants", "4", "--size", "3x4", "--seed", "5", "--open", "--format", "pdf,odt"};
    std::map<std::string, std::string> first;
    for (const char* run : {"first", "again"}) {
        std::vector<std::string> args = asked;
        // Each run writes to its own folder, named after the run, so the two sets of files sit
        // side by side.
        args.insert(args.end(), {"--out", (test_folder::Current() / run).string()});
        ASSERT_EQ(RunProgram(args), 0) << ReadFile(test_folder::Current() / "err.txt");
        for (const char* name :
             {"handout.pdf", "answers.pdf", "handout.odt", "answers.odt", "answers.csv", "variant-01.txt", "variant-04.txt"}) {
            const std::string bytes = ReadFile(test_folder::Current() / run / name);
            EXPECT_FALSE(bytes.empty()) << name;
            // The first run only stores its bytes. The second run finds each name already stored
            // and compares against it.
            if (first.contains(name)) {
                EXPECT_EQ(bytes, first[name]) << name << " differs between two runs";
            }
            first[name] = bytes;
        }
    }
    std::vector<std::string> args = asked;
    args.insert(args.end(), {"--full-key", "--out", (test_folder::Current() / "full").string()});
    ASSERT_EQ(RunProgram(args), 0) << ReadFile(test_folder::Current() / "err.txt");
    const std::filesystem::path full = test_folder::Current() / "full" / "answers.pdf";
    // The full key must have more pages than the plain key of the first run, which had the same
    // seed and size.
    EXPECT_GT(Pages(full), Pages(test_folder::Current() / "first" / "answers.pdf"));
    const std::string text = Text(full);
    for (const char* part : {"Вариант 1. Условие задачи", "Вариант 4. Оптимальный план", "фиктивн"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // --full-key must leave the handout byte-for-byte the same as in the first run.
    EXPECT_EQ(ReadFile(test_folder::Current() / "full" / "handout.pdf"), first["handout.pdf"]);
}

}  // namespace
