// Korvel's main window, frmAlpha, as logic: the amplifier's serial link and terminals, the
// reply parser, the state buttons and one-shot commands, band and segment selection, frequency
// following and the links to the frequency server, the choice of frequency source, the
// start-up and shutdown sequences, the window layouts and the menu. It owns its controls
// (frmAlphaControls), its timers and fields; every event (serial data, timer tick, click,
// key) arrives as a call of one of the handlers below. The Qt view (FrmAlphaView) shows the
// controls and forwards the operator's actions; tests drive it with the manual clock and
// the test doubles. The handlers are defined by concern in amplifier/, following/ and shell/.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "amplifier/meter_panel.h"
#include "clock/timer.h"
#include "desktop/desktop.h"
#include "faults/fault_viewer.h"
#include "following/follower.h"
#include "following/link_keeper.h"
#include "following/transceiver_clients.h"
#include "link/client_link.h"
#include "messages/messages.h"
#include "serial/serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha_controls.h"
#include "shell/shell_services.h"

namespace korvel::controller {

struct frmAlphaServices {
    Clock& clock;
    SerialPort& port;
    SettingsStore& store;
    Messages& messages;
    ShellServices& shell;
    FaultViewer& faultViewer;
    MeterPanel& meterPanel;
    // The link to the frequency server and the station program.
    link::Transport& link;
    // Process list, starting the servers.
    desktop::Desktop& desktop;
    TransceiverClients& clients;
};

class frmAlpha : public frmAlphaControls, private AmplifierLine {
  public:
    explicit frmAlpha(frmAlphaServices services);
    ~frmAlpha();

    // Start-up and shutdown.
    void Form_Load();
    void Form_Unload();
    void Lang_load();
    bool unloaded() const { return unloaded_; }

    // Serial link and terminals.
    void OpenCommPorts();
    void mnu_Close_Port_Click();
    void taste();
    void Term1_KeyPress(int& keyAscii);
    void Term_KeyDown();
    void Term_Change();
    void Command3_Click();
    static void AppendToTerminal(ui::TextBox& window, std::string text);
    static std::string portStateText(int port, const std::string& settings);

    // Reply parser: the serial port's receive notification.
    void MSComm1_OnComm();

    // State buttons and one-shot commands.
    void Command1_Click(int index);
    void Transmittoalpha(const std::string& caption);
    void ResetStateButton(int index);
    void RefreshStateCaptions();
    void DrawButtonCaption(int index, const std::string& caption, ui::Color color);
    void StartWarmUpCountdown();
    void StopWarmUpCountdown();
    void RequestFaultLogs();
    void FabrikmodeAusschalten();
    void cmd13_Click();
    void cmd14_Click();
    void Command5_Click();

    // Band, segment, tune and load.
    void Command10_Click(int index);
    void Command11_Click(int index);
    void Command4_Click(int index);
    void Command6_Click();
    void Command7_Click();
    void HighlightBandButton();
    void HighlightSegmentButton();
    void ShowSegmentLabels();
    void setSegmentLabels(int bandIndex);

    // Layouts and menu.
    void mnuAlphaControl_Click();
    void mnuAlphaControlMin_Click();
    void mnuDiagnosis_Click();
    void mnuEndDiagnosis_Click();
    void mnuOpenComplete_Click();
    void mnuCloseComplete_Click();
    void mnuHelp_Click();

    // Frequency following: the events of the linked labels and the go button, handed to the
    // road (Follower, following/follower.h), which owns the step rule and the go cycle.
    void lbl4_Change();
    void Label12_Change();
    void Label6_Change();
    void lbl7_Change();
    void Text50_Change();
    void Command2_Click();
    void Command50_Click();
    void SendLinkCommandStart();
    void SendLinkCommandEnd();
    void FollowFrequencyNow();

    // Frequency source and the servers.
    void chooseSource(ui::MenuEntry& entry);
    void LinkDovrel();
    void LinkDovrel3();
    void CheckSourceProgramRunning();
    void CloseServerAndCompanionWindows();
    void CloseWindowByTitle(const std::string& title);
    void mnuNorbant_Click();
    void mnuStelvo_Click();
    void mnuQuillet_Click();
    void mnuMeterpanel_Click();
    std::string versionText() const;

    // Timers of the window.
    Timer Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8;

    // Fields.
    std::array<std::string, 8> StateCaptions;
    bool echoOn = false;
    bool autoOpenPending = false;
    std::int16_t warmUpSeconds = 175;
    bool warmUpStarted = false;
    std::int16_t windowLayout = 1;
    std::int32_t mainRightEdge = 0;
    std::int16_t startSequenceStep = 0;
    std::int32_t lastFollowedFrequency = 1000;
    std::int16_t selectedVfo = 1;
    std::int16_t meterPanelShown = 0;
    // Frequency-source flags and companion flags, as stored.
    std::int16_t DovrelTRX_man = 0, DovrelTRX = 0, DovrelOmni = 0, LabCommAap = 0,
                 HRDApplication = 0, DirectControl = 0;
    std::int16_t norbantFlag = 0, quilletFlag = 0;
    std::string stelvoFlag = "0";

    // Hooks the view and the program fill in.
    std::function<void(ui::Control&)> setFocus;
    std::function<void()> showAbout;
    std::function<void()> showSerialSettings;

    SerialPort& MSComm1;

    // The linked labels: the frequency server's items lbl6 (lbl4), lbl5 (Label3, Label12) and
    // lbl7 (Label6) of "Dovrel|Talk", and the station program's close request (lbl7).
    link::ClientLink lbl4Link, Label3Link, Label12Link, Label6Link, lbl7Link;
    LinkKeeper serverLinks;
    LinkKeeper closeRequestLink;
    // The frequency road: the step rule, the go cycle and the only way of "freq".
    Follower road;

  private:
    void connectHandlers();
    // The amplifier's command line for the road.
    bool portOpen() const override { return MSComm1.portOpen(); }
    void sendCommand(const std::string& command) override;
    void onPortFailure(const std::string& description);
    void onDeviceStillAway(const std::string& description, bool present);
    void onDeviceBack();
    void showPortClosed();
    // What follows an open or close of the amplifier's port: menus, status bar, polling and
    // the greeting.
    void showPortChange();
    // Reply parser steps.
    void takeReplyPiece(const std::string& piece);
    void parseFaultLogs();
    void parseStateBlock();
    void parseUserBlock();
    void parseSingleLines();
    void decodeBlockValues(const std::string& block);
    void takeTuneOrLoad(const std::string& value, long gridRow, int frameIndex,
                        const char* captionWord);
    void refreshButtonsFromGrid();
    // Timers.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer8_Timer();
    void Timer3_Timer();
    void frequencyStep();
    void connectFollowing();
    void showServerLinkState(bool linked);
    bool dovrelManualSource() const { return DovrelTRX_man == 1; }
    // Start-up pieces.
    void readStoredFlags();
    void showSourcePanels();
    void buildStatusGrid();
    void applyStoredLayout();
    void applyStoredSerialSettings();
    void saveSettings();
    void applyLayout(int layout, double height, double width);
    void tickLayoutEntry(ui::MenuEntry& entry);
    std::string setting(const std::string& key, const std::string& fallback) const;
    void saveSetting(const std::string& key, const std::string& value);
    std::int16_t settingInt16(const std::string& key, std::int16_t fallback) const;
    double settingSingle(const std::string& key, double fallback) const;
    std::array<ui::MenuEntry*, 6> sourceEntries();
    std::array<std::int16_t*, 6> sourceFlags();

    frmAlphaServices services_;
    bool toggle2_ = false, toggle4_ = false, toggle5_ = false, toggle6_ = false;
    bool unloaded_ = false;
    bool replyEndedInCr_ = false;
    // Status polls sent since the amplifier last said anything, and whether the status bar
    // says it does not answer.
    int statusPollsUnanswered_ = 0;
    bool silenceReported_ = false;
};

// Text buffers that collect unfinished replies keep at most this many characters.
inline constexpr std::size_t replyBufferLimit = 4096;

}  // namespace korvel::controller
