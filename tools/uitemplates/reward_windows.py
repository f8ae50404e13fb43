# Writes the reward windows' templates: lucky crit (the meter with its three pockets and marks at
# 25 %, 60 % and 100 %), daily pick (rows with progress, the extra cash, the video button), the
# savings box, the friend dividend and the invite-code form. Their pictures come from artgen
# (RewardWindows/) and the main window's buttons.
#   python3 tools/uitemplates/reward_windows.py content/Assets/Res/AssetBundle/FolderBundle/UI
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
RW = "Assets/Res/AssetBundle/FolderBundle/UI/RewardWindows/"
LF = "Assets/Res/AssetBundle/FolderBundle/UI/LevelFinishWindow/"
RED, DEEP, INK, SOFT, GOLD = "#E8322C", "#B3131F", "#7A2E12", "#B07A55", "#FFD45A"

def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
def view(show=0.3, hide=0.2):
    return {"type": "Engine.UIView", "showDuration": show, "hideDuration": hide,
            "startScale": [0.8, 0.8, 1], "fade": True}
def dim(name="Img_Dim"):
    return node(name, [stretch(), img(color="#1A0508B8", raycast=True)])
def panel_bg(w, h, title):
    return [node("Img_Bg", [stretch(), img(RW + "Panel.png", kind=1)]),
            node("Txt_Title", [local(0, h / 2 - 66, w - 280, 90), txt(title, 60, "#FFF6D8")])]
def close_btn(w, h, active=False):
    return node("Btn_Close", [local(w / 2 - 20, h / 2 + 70, 96, 96), img(RW + "Close.png", raycast=True), btn()],
                active=active)
def help_btn(w, h):
    return node("Btn_wenhao", [local(-w / 2 + 84, h / 2 - 66, 84, 84), img(RW + "Help.png", raycast=True), btn()])
def button(name, x, y, w, label, sprite="ButtonGreen", size=50, video=False, extra=None, active=True):
    kids = []
    if video:
        kids.append(node("Img_Video", [local(-w / 2 + 80, 4, 64, 64), img(LF + "Video.png")]))
    kids.append(node("Txt_" + name[4:], [local(36 if video else 0, 4, w - 60, 100), txt(label, size)]))
    return node(name, [local(x, y, w, 130), img(MW + sprite + ".png", kind=1, raycast=True), btn()] + (extra or []),
                kids, active)
def body(name, x, y, w, h, text, size=36, color=INK, bold=False, align=4):
    t = txt(text, size, color, align=align, bold=bold)
    t["horizontalOverflow"] = 0
    return node(name, [local(x, y, w, h), t])
def pulse(enabled=True):
    return {"type": "Engine.Animator", "controller": "pulse", "enabled": enabled}
# The lucky-crit and invite-code windows play their show and hide on a view of their own object.
def window(name, objects, children, own_view=False):
    comps = [stretch(), {"type": "Engine.CanvasGroup"}]
    if own_view:
        comps.append({"type": "Engine.UIView", "showDuration": 0.2, "hideDuration": 0.18, "fade": True})
    tree = {"name": name, "components": comps, "children": children}
    p = paths(tree)
    tree["components"].append({"type": "Pellimorne.App." + name, "m_UIType": 4, "cameraKey": "",
                               "m_PosZ": 0, "m_objectList": [p[n] for n in objects]})
    return tree

# -- Lucky crit -------------------------------------------------------------------------------
LW, LH = 960, 1240
def pocket(n, x):
    s = str(n)
    # Only the first pocket's pulse starts on; the others light once claimable.
    return node("Btn_" + s, [local(x, 200, 250, 330), img(color="#FFFFFF00", raycast=True), btn(), pulse(n == 10)], [
        node("Go_%sGlow" % s, [local(0, 10, 330, 330), img(RW + "PocketGlow.png")], active=False),
        node("Txt_zuigaokeling" + s, [local(0, 162, 250, 44), txt("最高可领", 30, SOFT, bold=False)]),
        node("Img_%sPocket" % s, [local(0, 10, 200, 236), img(RW + "PocketClosed.png")]),
        node("Go_Opened" + s, [local(0, 10, 200, 236), img(RW + "PocketOpened.png")], [
            node("Txt_Opened" + s, [local(0, -36, 190, 56), txt("", 42, "#FFF6D8")]),
            node("Txt_%sType" % s, [local(0, -84, 190, 40), txt("红包券", 28, "#FFE3A0", bold=False)]),
        ], active=False),
        node("Go_%sPocket" % s, [local(0, 10, 260, 260),
                                 {"type": "Engine.SkeletonFigure", "sprite": RW + "PocketBurst.png",
                                  "animations": [{"name": "baoji", "duration": 0.83}]}], active=False),
        node("Img_%sLabel" % s, [local(0, -146, 150, 56), img(RW + "InfoPlate.png", kind=1)], [
            node("Txt_%sNotOpened" % s, [stretch(), txt(s + "元", 36, RED)])]),
    ])
def mark(pct, name):
    x = -380 + 760 * pct / 100
    return node("Go_Mark" + name, [local(x, 0, 64, 64)], [
        node("Img_%sGrey" % name, [stretch(), img(RW + "MarkGrey.png")]),
        node("Img_%sYellow" % name, [stretch(), img(RW + "MarkYellow.png", enabled=False)]),
        node("Go_%sWhite" % name, [local(0, 0, 84, 84), img(RW + "MarkWhite.png")], active=False),
        node("Txt_Mark" + name, [local(0, -58, 120, 40), txt(name + "%", 30, INK)]),
    ])
meter_base = "Go_Panel/Slider_jindu"
meter = node("Slider_jindu", [local(0, -90, 760, 56), {
    "type": "Engine.Slider", "fillRect": meter_base + "/Fill Area/Fill", "minValue": 0, "maxValue": 1,
    "value": 0, "interactable": False, "transition": 0}], [
    node("Background", [stretch(), img(RW + "CritTrack.png", kind=1)]),
    node("Go_ProcessWhit", [rt(0, 0, -12, -12, (0, 0), (1, 1)), img(RW + "CritFill.png", kind=1, color="#FFFFFF70")], active=False),
    node("Fill Area", [rt(0, 0, -12, -12, (0, 0), (1, 1))], [node("Fill", [stretch(), img(RW + "CritFill.png", kind=1)])]),
    mark(25, "25"), mark(60, "60"), mark(100, "100"),
])
desc_panel = node("Go_DescPanel", [local(0, 0, 860, 900), view()], panel_bg(860, 900, "活动规则") + [
    body("Txt_DescBody", 0, 40, 740, 560,
         "1. 观看视频可提升暴击进度，进度越高红包越大；\n\n2. 进度达到25%、60%、100%时，可分别领取对应红包；\n\n"
         "3. 每个红包每天可领取一次，次日进度重新计算；\n\n4. 领取的红包券可在提现页兑换现金。", 36, INK, align=3),
    button("Btn_Back", 0, -340, 520, "我知道了", "ButtonOrange", 48),
])
crit_panel = node("Go_Panel", [local(0, 0, LW, LH), view()], panel_bg(LW, LH, "幸运暴击") + [
    help_btn(LW, LH), close_btn(LW, LH),
    body("Txt_Sub", 0, 440, 860, 60, "看视频提升暴击进度，红包越领越大", 36, INK, bold=True),
    pocket(10, -290), pocket(30, 0), pocket(60, 290),
    node("Txt_ProcessLabel", [local(-130, -10, 300, 60), txt("当前暴击进度", 36, SOFT, bold=False, align=5)]),
    node("Txt_dangqianjindu", [local(120, -10, 200, 70), txt("0%", 56, RED, align=3)]),
    meter,
    button("Btn_adbaoji", 0, -360, 640, "看视频 提升暴击", "ButtonGreen", 50, video=True, extra=[pulse()]),
    node("Txt_Done", [local(0, -360, 820, 80), txt("暴击进度已满，快去领取红包吧！", 44, "#19A640")], active=False),
    body("Txt_Tip", 0, -500, 860, 60, "进度每日0点重置，记得每天来领哦", 30, SOFT),
])
crit = window("GetMoneyLuckyCritWindow",
    ["Btn_10", "Btn_30", "Btn_60", "Btn_Back", "Btn_Close", "Btn_adbaoji", "Btn_wenhao",
     "Go_100White", "Go_10Glow", "Go_10Pocket", "Go_25White", "Go_30Glow", "Go_30Pocket",
     "Go_60Glow", "Go_60Pocket", "Go_60White", "Go_Desc", "Go_DescPanel", "Go_Opened10",
     "Go_Opened30", "Go_Opened60", "Go_Panel", "Go_ProcessWhit", "Img_100Yellow", "Img_10Pocket",
     "Img_25Yellow", "Img_30Pocket", "Img_60Pocket", "Img_60Yellow", "Slider_jindu", "Txt_10NotOpened",
     "Txt_10Type", "Txt_30NotOpened", "Txt_30Type", "Txt_60NotOpened", "Txt_60Type", "Txt_Done",
     "Txt_Opened10", "Txt_Opened30", "Txt_Opened60", "Txt_dangqianjindu", "Txt_zuigaokeling10",
     "Txt_zuigaokeling30", "Txt_zuigaokeling60"],
    [dim(), crit_panel, node("Go_Desc", [stretch()], [dim("Img_DescDim"), desc_panel], active=False)], True)

# -- Daily pick -------------------------------------------------------------------------------
DW, DH = 960, 1480
CELL_W, CELL_H = 820, 180
cell = node("Cell", [local(0, 0, CELL_W, CELL_H), {"type": "Pellimorne.App.GetMoneyEveryDay_GridCell"}], [
    node("Img_Row", [stretch(), img(RW + "RowPlate.png", kind=1)]),
    node("Img_Coupon", [local(-CELL_W / 2 + 80, 0, 96, 96), img(RW + "Coupon.png")]),
    node("_price", [local(-CELL_W / 2 + 250, 36, 220, 70), txt("", 52, RED, align=3)]),
    node("_priceDesc", [local(-CELL_W / 2 + 250, -8, 240, 40), txt("", 28, SOFT, align=3, bold=False)]),
    node("Img_Bar", [local(-50, -52, 460, 36), img(RW + "CritTrack.png", kind=1)], [
        node("_process", [rt(0, 0, -10, -10, (0, 0), (1, 1)),
                          img(RW + "CritFill.png", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)]),
        node("_processTxt", [stretch(), txt("", 26, "#FFFFFF")]),
    ]),
    node("_getMoney", [local(CELL_W / 2 - 120, 0, 190, 96), img(MW + "ButtonOrange.png", kind=1, raycast=True), btn()],
         [node("Txt_GetMoney", [stretch(), txt("提现", 40)])]),
], active=False)
grid_base = "Go_Panel/Go_GridView"
grid = node("Go_GridView", [local(0, 80, CELL_W + 40, 800),
    img(color="#FFFFFF", raycast=True), {"type": "Engine.Mask", "showMaskGraphic": False},
    {"type": "Engine.ScrollRect", "content": grid_base + "/Content", "viewport": grid_base,
     "horizontal": False, "vertical": True, "movementType": 1},
    {"type": "Pellimorne.App.GetMoneyEveryDay_GridView", "cellTemplate": grid_base + "/Cell",
     "cellSize": [CELL_W, CELL_H], "cellsPerRow": 1, "paddingTop": 10, "paddingBottom": 10,
     "spacingY": 18}], [
    node("Content", [rt(0, 0, 0, 0, (0, 1), (1, 1), (0.5, 1))]),
    cell,
])
notice = node("Go_NoticePanel", [stretch()], [
    dim("Img_NoticeDim"),
    node("Go_Notice", [local(0, 0, 860, 900)], panel_bg(860, 900, "提现规则") + [
        body("Txt_NoticeBody", 0, 40, 740, 560,
             "1. 每观看一次视频，所有档位的提现进度都会提升；\n\n2. 进度达到100%即可提现到微信；\n\n"
             "3. 每日观看次数有限，次日0点重置；\n\n4. 提现需绑定微信并完成实名认证。", 36, INK, align=3),
        button("Btn_Back", 0, -340, 520, "我知道了", "ButtonOrange", 48),
    ]),
], active=False)
day_panel = node("Go_Panel", [local(0, 0, DW, DH), view()], panel_bg(DW, DH, "每日提现") + [
    help_btn(DW, DH), close_btn(DW, DH),
    node("Img_LastTime", [local(0, 570, 420, 64), img(RW + "InfoPlate.png", kind=1)],
         [node("Txt_LastTime", [stretch(), txt("今日剩余0次", 34, RED)])]),
    grid,
    node("Go_Other", [local(0, -420, CELL_W, 130), img(RW + "InfoPlate.png", kind=1)], [
        node("Txt_OtherLabel", [local(-CELL_W / 2 + 170, 0, 280, 60), txt("额外奖励", 38, INK, align=3)]),
        node("Txt_OtherMoney", [local(0, 0, 260, 70), txt("", 48, RED)]),
        node("Btn_GetOther", [local(CELL_W / 2 - 120, 0, 190, 96), img(MW + "ButtonRed.png", kind=1, raycast=True), btn()],
             [node("Txt_GetOther", [stretch(), txt("领取", 40)])]),
    ]),
    button("Btn_WatchAds", 0, -600, 640, "看视频 加速提现", "ButtonGreen", 50, video=True, extra=[pulse()]),
])
daily = window("GetMoneyEveryDayWindow",
    ["Btn_Back", "Btn_Close", "Btn_GetOther", "Btn_WatchAds", "Btn_wenhao", "Go_GridView",
     "Go_NoticePanel", "Go_Panel", "Txt_LastTime", "Txt_OtherMoney"],
    [dim(), day_panel, notice])

# -- Savings box ------------------------------------------------------------------------------
SW, SH = 900, 1120
def amount_box(name, x, label, value_name):
    return node(name, [local(x, -140, 360, 200), img(RW + "InfoPlate.png", kind=1)], [
        node("Txt_" + name[3:] + "Label", [local(0, 50, 320, 50), txt(label, 32, SOFT, bold=False)]),
        node("Img_" + name[3:] + "Coupon", [local(-110, -30, 64, 64), img(RW + "Coupon.png")]),
        node(value_name, [local(30, -30, 220, 80), txt("0", 60, RED)]),
    ])
store_panel = node("Go_Panel", [local(0, 0, SW, SH), view()], panel_bg(SW, SH, "储蓄罐") + [
    close_btn(SW, SH),
    node("Img_Piggy", [local(0, 230, 420, 340), img(RW + "Piggy.png")]),
    amount_box("Go_Saved", -200, "今日已存", "Txt_Gold"),
    amount_box("Go_CanGet", 200, "今日可领", "Txt_CanGetGold"),
    body("Txt_Tip", 0, -300, 800, 60, "过关和看视频都会往储蓄罐里存红包券", 32, SOFT),
    button("Btn_AdsGet", 0, -420, 640, "看视频 全部领取", "ButtonGreen", 50, video=True),
])
storage = window("GetMoneyStorageWindow", ["Btn_AdsGet", "Btn_Close", "Go_Panel", "Txt_CanGetGold", "Txt_Gold"],
                 [dim(), store_panel])

# -- Friend dividend --------------------------------------------------------------------------
FW, FH = 940, 1300
def stat(name, x, label):
    return node("Go_" + name[4:], [local(x, -150, 270, 180), img(RW + "InfoPlate.png", kind=1)], [
        node(name, [local(0, 24, 250, 80), txt("", 52, RED)]),
        node("Txt_" + name[4:] + "Label", [local(0, -50, 250, 44), txt(label, 30, SOFT, bold=False)]),
    ])
share_panel = node("Go_Panel", [local(0, 0, FW, FH), view()], panel_bg(FW, FH, "好友分红") + [
    close_btn(FW, FH),
    node("Img_Friends", [local(0, 380, 300, 220), img(RW + "Friends.png")]),
    node("Txt_PlayerFriend", [local(-200, 220, 400, 56), txt("好友人数:0", 38, INK)]),
    node("Txt_PlayerInviteCode", [local(200, 220, 400, 56), txt("玩家ID:", 38, INK)]),
    node("Img_FriendGetMoney", [local(0, 110, 800, 90), img(RW + "RowPlate.png", kind=1)],
         [node("Txt_FriendGetMoney", [stretch(), txt("好友累计提现:0元", 40, RED)])]),
    stat("Txt_TotalMoney", -290, "累计分红(元)"),
    stat("Txt_HasGetMoney", 0, "已提现(元)"),
    stat("Txt_CanGetMoney", 290, "可提现(元)"),
    body("Txt_Rule", 0, -320, 840, 100, "好友每次提现，你都能获得分红，邀请越多分红越多", 32, SOFT),
    button("Btn_GetMoney", -215, -480, 400, "提现分红", "ButtonOrange", 46),
    button("Btn_InviteFriend", 215, -480, 400, "邀请好友", "ButtonGreen", 46),
])
share = window("GetMoneyShareWindow",
    ["Btn_Close", "Btn_GetMoney", "Btn_InviteFriend", "Go_Panel", "Txt_CanGetMoney", "Txt_FriendGetMoney",
     "Txt_HasGetMoney", "Txt_PlayerFriend", "Txt_PlayerInviteCode", "Txt_TotalMoney"],
    [dim(), share_panel])

# -- Invite code ------------------------------------------------------------------------------
IW, IH = 880, 760
input_base = "Go_Panel/Input_InviteCode"
invite_panel = node("Go_Panel", [local(0, 0, IW, IH), view()], panel_bg(IW, IH, "填写邀请码") + [
    node("Btn_Close", [local(IW / 2 - 20, IH / 2 + 70, 96, 96), img(RW + "Close.png", raycast=True), btn()]),
    body("Txt_Sub", 0, 160, 760, 60, "填写好友的邀请码，和好友一起领红包", 36, INK),
    node("Input_InviteCode", [local(0, 20, 720, 130), img(RW + "InputPlate.png", kind=1, raycast=True),
        {"type": "Engine.InputField", "transition": 1, "characterLimit": 16, "contentType": 0, "lineType": 0,
         "textComponent": input_base + "/Txt_Text", "placeholder": input_base + "/Txt_Placeholder"}], [
        node("Txt_Placeholder", [local(0, 0, 640, 90), txt("请输入邀请码", 42, "#D0B090", bold=False, rich=False)]),
        node("Txt_Text", [local(0, 0, 640, 90), txt("", 48, INK, rich=False)]),
    ]),
    button("Btn_BindInvite", 0, -200, 560, "确认绑定", "ButtonRed", 50),
])
invite = window("InputInviteCodeWindow", ["Btn_BindInvite", "Btn_Close", "Go_Panel", "Input_InviteCode"],
                [dim(), invite_panel], True)

out = sys.argv[1]
for tree in (crit, daily, storage, share, invite):
    folder = os.path.join(out, tree["name"])
    os.makedirs(folder, exist_ok=True)
    save(tree, os.path.join(folder, tree["name"] + ".prefab"))
