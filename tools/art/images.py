"""Every image the code asks for: (name, width, height, recipe, arguments).
Sizes are design points; the layouts place and scale from them."""

SET = []


def E(name, w, h, recipe, **args):
    SET.append((name, w, h, recipe, args))


def pressed(name, w, h, recipe, **args):
    E(name, w, h, recipe, **args)
    E(name.replace(".png", "press.png"), w, h, recipe, pressed=True, **args)


W, H = 1138, 640  # backgrounds cover the widest frame (1137.8 x 640 at 16:9)

# --- hall: bars, choosers, lobby
E("bg_login.jpg", W, H, "background", surface="hall")
E("bg_chon_game.jpg", W, H, "background", surface="hall")
E("menu_ngang_up.png", 960, 90, "bar", edge="bottom")
E("menu_ngang_down.png", 960, 100, "bar", edge="top")
E("back.png", 70, 70, "icon", glyph="back")
E("ranks.png", 70, 70, "icon", glyph="ranks")
E("btn_nhiemVu.png", 80, 70, "icon", glyph="missions", shape="square")
E("khoBau.png", 80, 70, "icon", glyph="treasure", shape="square")
E("btn_refesh.png", 32, 32, "icon", glyph="refresh")
E("button_choingay.png", 160, 56, "button", kind="primary")
# The sign-in screen draws these 1.35 times, 216 apart, with a title half their height.
E("bt_dangnhap_over.png", 150, 46, "button", kind="primary")
E("bt_dangky.png", 150, 46, "button", kind="secondary")
E("loginDevice.png", 200, 60, "button", kind="green", caption="Chơi ngay")
E("login_facebook.png", 200, 60, "button", kind="secondary", caption="Mạng xã hội")
E("khung_ngang_den.png", 520, 50, "frame", ring="#c8902a")  # holds the longest game title
E("hoa_van.png", 40, 40, "coin")
E("avatar_s.png", 80, 80, "avatar")
E("icon_cai_dat.png", 60, 60, "icon", glyph="gear")
E("icon_thong_bao.png", 60, 60, "icon", glyph="bell")
E("icon_chip.png", 60, 60, "icon", glyph="coin")
E("icon_lich_su.png", 60, 60, "icon", glyph="history")
E("icon_lich-su.png", 60, 60, "icon", glyph="history", fill="#4a070a")
E("icon_avata.png", 40, 40, "icon", glyph="person")
E("icon_dang_xuat.png", 40, 40, "icon", glyph="logout")
E("icon_doi_pass.png", 40, 40, "icon", glyph="key")
E("khung_thong_tin.png", 450, 300, "panel")
E("Bottom_chip.png", 150, 30, "frame", ring="#c8902a")  # holds a balance of eight digits
E("khung_den_tin_tuc.png", 600, 40, "frame")
E("khung_ten.png", 156, 30, "plate")  # the chooser writes the name in a dark colour, 15 points
E("khung_text.png", 400, 50, "field", light=True)  # the forms type in black
E("bg_doimatkhau.png", 600, 500, "panel")  # no title: no band
E("turn_on.png", 90, 40, "toggle", on=True)
E("turn_off.png", 90, 40, "toggle", on=False)
E("bg_amthanh.png", 600, 320, "panel")  # no title: no band
E("bg_thongbao.png", 900, 560, "panel")  # no title: no band
E("icon_bai.png", 40, 40, "icon", glyph="cards", shape="none")
E("mui_ten_news.png", 40, 40, "icon", glyph="arrow_right")
E("gach_ngang_nap_chip.png", 300, 2, "rule")
E("gach_doc.png", 2, 60, "rule")
E("gach_ngang.png", 240, 2, "rule")
E("bc_check.png", 32, 32, "tick", checked=True)
E("bc_notcheck.png", 32, 32, "tick", checked=False)
E("tap_su.png", 190, 230, "zone", caption="Tập sự", hue=("#3ecf6e", "#1e6b3a"))
E("dai_gia.png", 190, 230, "zone", caption="Đại gia", hue=("#ffb02e", "#a85a00"))
E("vip.png", 190, 230, "zone", caption="VIP", hue=("#b36bff", "#5a1f9a"))
E("giai_dau.png", 190, 230, "zone", caption="Giải đấu", hue=("#3d8bfd", "#163f85"))
E("comming_soon.png", 170, 40, "word", caption="Sắp ra mắt")
for logo, mark, hue in (("logo_tlmn.png", "cards", ("#e5484d", "#7a0e12")), ("logo_tala.png", "cards", ("#3ecf6e", "#0f3d20")),
                        ("logo_binh.png", "cards", ("#3d8bfd", "#163f85")), ("logo_sam.png", "cards", ("#ffb02e", "#a85a00")),
                        ("logo_xito.png", "chip", ("#b36bff", "#3a1066")), ("logo_cotuong.png", "piece", ("#e9c98b", "#8a5a2b")),
                        ("logo_coup.png", "hidden", ("#e9c98b", "#5a3614")), ("logo_chan.png", "cards", ("#8a8f98", "#3a3d42")),
                        ):
    E(logo, 130, 130, "logo", mark=mark, hue=hue)
# drawn at 0.9 where the others are at 1.1, on the chooser's red where it stands (no alpha in a JPEG)
E("icon_poker.jpg", 159, 159, "logo", mark="cards", hue=("#2ec4b6", "#0b5d56"), matte="#5c0a0d")
E("ban_choi.png", 120, 90, "table")
E("ten_ban.png", 110, 54, "plate", kind="dark")
E("dangchoi.png", 120, 30, "word", caption="Đang chơi", colour="#3ecf6e")
E("icon_jack_pot.png", 36, 36, "coin", caption="J")
E("lock.png", 32, 32, "icon", glyph="lock")
E("bg_item_room.png", 300, 50, "frame", ring="#c8902a")
E("bg_item_room_hit.png", 380, 50, "frame", fill="#c8902a", alpha=0.9)
E("khung_trang.png", 380, 50, "field", light=True)  # the chosen row is written in black
E("nc_khungxam.png", 380, 200, "frame", fill="#6b7079", alpha=0.97)  # grey: the rows are written white or black
E("mui_ten.png", 30, 30, "icon", glyph="arrow_down", shape="none")
E("chip_logo.png", 30, 30, "coin")

# --- missions and treasure
E("QuaTang/bg.png", 700, 480, "panel", title="Kho báu")
E("QuaTang/bg_nhiemVu.png", 700, 480, "panel", title="Nhiệm vụ")
E("QuaTang/btn_close.png", 56, 56, "icon", glyph="close")
E("QuaTang/btn_nhanThuong.png", 130, 48, "button", kind="green", caption="Nhận thưởng")
E("QuaTang/chest.png", 60, 60, "chest")
E("QuaTang/chuaXong.png", 110, 36, "plate", kind="dark")  # the row writes its status on it
E("QuaTang/list_nv.png", 620, 80, "frame", ring="#c8902a")
E("QuaTang/HuongdanNhiemVu.png", 420, 220, "panel", title="Hướng dẫn")
E("QuaTang/batDau.png", 150, 56, "button", kind="primary", caption="Bắt đầu")
E("QuaTang/icon_huongDan.png", 56, 56, "icon", glyph="guide")
for frame in ("0001", "0009", "0013", "0014", "0016", "0018", "0020", "0022", "0024", "0026", "0028", "0036", "0037"):
    E(f"QuaTang/chest{frame}.png", 120, 120, "chest", opened=(int(frame) - 1) / 36, span=0.6)  # 0.79 of a chest apart
for money, caption in (("50k", "50K"), ("100k", "100K"), ("200k", "200K"), ("500k", "500K"), ("1m", "1M")):
    E(f"QuaTang/{money}.png", 120, 60, "plate", caption=caption)

# --- shared popups
E("theblack_overlay.jpg", 4, 4, "solid")
E("bg_notice.png", 600, 360, "panel")  # no title: no band
E("btn_close.png", 56, 56, "icon", glyph="close")
E("button_done.png", 120, 48, "button", kind="secondary")
E("khung_dien_text.png", 480, 64, "frame", light=True, ring="#c8902a")
E("frame_chat.png", 200, 60, "bubble")
E("bg_list_invite.png", 600, 420, "panel")  # no title: no band
E("bg_summary.png", 700, 460, "panel")  # no title: no band
E("bg_setting.png", 600, 400, "panel")  # no title: no band
E("khung_table_setting.png", 200, 200, "panel")
E("btn_caidat.png", 60, 60, "icon", glyph="gear")
E("btn_chat.png", 60, 60, "icon", glyph="chat")
E("gd_khungthongtin.png", 520, 320, "panel")
E("gd_naptien.png", 140, 52, "button", kind="primary", caption="Nạp Chip")
for vip, colour in (("vipkimcuong.png", "#7fd3ff"), ("vipvang.png", "#f2c14e"), ("vipbac.png", "#d8dbe0"), ("vipdong.png", "#c7793a")):
    E(vip, 28, 28, "icon", glyph="ranks", fill=colour, ring="#ffffff")
E("kb_bg.png", 500, 300, "panel")  # no title: no band
E("loadingicon.png", 64, 64, "spinner")
E("bg_xephang.png", 700, 480, "panel")  # no title: no band
E("khung_lichsu.png", 700, 480, "panel")  # no title: no band
E("bg_iap.png", 700, 480, "panel", title="")
E("bg_napchip.png", 600, 400, "panel", title="")
E("item_iap.png", 180, 120, "plate", kind="dark")  # yellow price and white chips written on it
E("bg_box.png", 300, 50, "frame", ring="#c8902a")

# --- the card tables
E("bg_game.jpg", W, H, "background", surface="felt")
E("bg_giaidau.jpg", W, H, "background", surface="tour")
E("btn_start.png", 150, 56, "button", kind="primary", caption="Bắt đầu")
E("moi_choi.png", 56, 56, "icon", glyph="invite")
E("button_to.png", 130, 52, "button", kind="primary")
E("button_to_hide.png", 180, 48, "button", kind="secondary")  # scaled to the row; its title is 0.6 of its height
E("chamthan.png", 32, 32, "icon", glyph="info")
E("chuBan.png", 30, 30, "icon", glyph="home")
E("gv_khungphong.png", 220, 44, "frame", ring="#c8902a")
E("gv_kick.png", 36, 36, "icon", glyph="kick")
E("kb_lock.png", 30, 30, "icon", glyph="lock")
E("jackpot.png", 224, 56, "plate", kind="dark", title="Hũ", inset=8)  # the table writes the sum in its right half
E("xepBaiXong.png", 110, 36, "word", caption="Xếp xong", colour="#3ecf6e")
E("player_frame.png", 100, 88, "frame")  # the Mậu binh and Tá lả seats: a name, the avatar under it and a balance
E("time_line.png", 116, 116, "ring")
E("poker_52.png", 88, 124, "back")
E("small_poker_52.png", 60, 84, "back")
E("Card/0.png", 88, 124, "back")
for rank in ("2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"):
    for suit in "BTRC":
        E(f"Card/{rank}{suit}.png", 88, 124, "card", rank=rank, suit=suit)
        E(f"Card/s{rank}{suit}.png", 60, 84, "card", rank=rank, suit=suit)

# Mậu binh
# A table's atlas: its sheet packs these images as frames, and a ".plist" beside it names them
# (tools/art/build.py); the single files stay for the screens that ask for them before it loads.
ATLASES = []


def ATLAS(name, frames):
    ATLASES.append((name, list(frames)))


E("BINH_Resource/BINH_khungBaoMauBinh.png", 500, 300, "panel", title="Báo Mậu binh")
E("BINH_Resource/button_BaoMB.png", 150, 56, "button", kind="danger", caption="Báo Mậu binh")
E("binhlung.png", 170, 56, "banner", caption="Binh lủng", colour="#e5484d")
E("thang.png", 120, 50, "banner", caption="Thắng")
E("thua.png", 120, 50, "banner", caption="Thua", colour="#e5484d")
E("thangcalang.png", 240, 64, "banner", caption="Thắng cả làng")
E("thuacalang.png", 240, 64, "banner", caption="Thua cả làng", colour="#e5484d")
for name, caption in (("bao_culu", "Cù lũ"), ("bao_dach", "Đôi"), ("bao_mauthau", "Mậu thầu"), ("bao_sanh", "Sảnh"),
                      ("bao_thu", "Thú"), ("bao_thung", "Thùng"), ("bao_tuquy", "Tứ quý"), ("bao_xam", "Xám"),
                      ("thungphasanh", "Thùng phá sảnh")):
    E(f"{name}.png", 150, 40, "word", caption=caption)
for name, caption in (("3sanh", "Ba sảnh"), ("3thung", "Ba thùng"), ("6doi", "Lục phé bôn"), ("5doi1xam", "Năm đôi một xám"),
                      ("donghoa", "Đồng hoa"), ("sanhrong", "Sảnh rồng"), ("sanhrongdonghoa", "Rồng cuốn"),
                      ("nhatdiemden", "Nhất điểm đen"), ("nhatdiemhong", "Nhất điểm hồng"), ("5doithong", "Năm đôi thông"),
                      ("baoLaoMauBinh_IOS", "Mậu binh")):
    E(f"{name}.png", 280, 64, "banner", caption=caption)
ATLAS("BINH_Resource/Textture_Binh_New-hd",
      ["xepBaiXong.png", "binhlung.png", "thang.png", "thua.png", "thangcalang.png", "thuacalang.png"] +
      [f"{n}.png" for n in ("bao_culu", "bao_dach", "bao_mauthau", "bao_sanh", "bao_thu", "bao_thung", "bao_tuquy",
                            "bao_xam", "thungphasanh", "3sanh", "3thung", "6doi", "5doi1xam", "donghoa", "sanhrong",
                            "sanhrongdonghoa", "nhatdiemden", "nhatdiemhong", "5doithong", "baoLaoMauBinh_IOS")])

# Tá lả
E("TALA_Resource/boxphom.png", 840, 290, "frame", ring="#c8902a", alpha=0.95, radius=24)  # drawn at 0.65: holds the proposed melds over the deck
E("TALA_Resource/noc.png", 88, 124, "back")
E("TALA_Resource/toast.png", 64, 64, "frame", alpha=0.8)
for name, caption in (("an", "Ăn"), ("spr_an_chot", "Ăn chốt"), ("spr_an_lao", "Ăn láo"), ("spr_den", "Đền"), ("spr_gui", "Gửi"),
                      ("spr_mom", "Móm"), ("spr_tai", "Tái"), ("spr_u", "Ù"), ("spr_u_den", "Ù đền"), ("spr_u_den_tron", "Ù đền tròn"),
                      ("spr_u_khan", "Ù khan"), ("spr_u_tron", "Ù tròn")):
    E(f"{name}.png", 170, 52, "banner", caption=caption)
ATLAS("TALA_Resource/TALA_Texture-hd",
      ["jackpot.png", "an.png"] + [f"spr_{n}.png" for n in ("an_chot", "an_lao", "den", "gui", "mom", "tai", "u", "u_den",
                                                         "u_den_tron", "u_khan", "u_tron")])

# Sâm and Tiến lên: one set in each game's folder
for folder, win, banner25 in (("SAM/", "SAM_thang.png", ("ba_xam.png", "Ba xám")),
                              ("TLMN/", "TLMN_thang.png", ("txt_4doithong3bich.png", "Bốn đôi thông có 3 bích"))):
    E(folder + win, 140, 50, "banner", caption="Thắng")
    E(folder + banner25[0], 320, 64, "banner", caption=banner25[1])
    E(folder + "btn_start.png", 150, 56, "button", kind="primary", caption="Bắt đầu")
    E(folder + "frame_chat.png", 200, 60, "bubble")
    # The seat draws its frame 96 wide and scales its ring and marks with it; a dropped seat
    # is looked for with the frame's own size, so the frame is drawn larger than it is.
    E(folder + "player_frame.png", 80, 104, "frame", fill="#071d0f", alpha=1.0)  # opaque: it hides the invite button under it
    E(folder + "time_line.png", 78, 78, "ring", width=5)
    E(folder + "ic_home.png", 32, 32, "icon", glyph="home")
    E(folder + "icon_infor.png", 32, 32, "icon", glyph="info")
    E(folder + "kick.png", 18, 18, "icon", glyph="kick")
    E(folder + "bet.png", 110, 40, "word", caption="Bét", colour="#e5484d")
    E(folder + "bo_luot.png", 110, 40, "word", caption="Bỏ lượt", colour="#d8dbe0")
    E(folder + "txt_cong.png", 110, 40, "word", caption="Cóng", colour="#e5484d")
    E(folder + "txt_success_3.png", 140, 40, "word", caption="Thắng 3 bích")
    E(folder + "txt_fail_3.png", 140, 40, "word", caption="Thua 3 bích", colour="#e5484d")
    for name, caption in (("txt_chat3doithong", "Chặt 3 đôi thông"), ("txt_chattuquy", "Chặt tứ quý"),
                          ("txt_chat4doithong", "Chặt 4 đôi thông"), ("txt_tuquyba", "Tứ quý 3"), ("txt_tuquyheo", "Tứ quý heo"),
                          ("txt_2tuquy", "Hai tứ quý"), ("txt_saudoi", "Sáu đôi"), ("txt_3doithong3bich", "3 đôi thông 3 bích"),
                          ("txt_5doithong", "Năm đôi thông"), ("txt_dongmau", "Đồng màu"), ("txt_sanhrong", "Sảnh rồng"),
                          ("txt_sanhrongdonghoa", "Sảnh rồng đồng hoa"), ("txt_rongdenmatdo", "Rồng đen mặt đỏ"),
                          ("txt_rongdomatden", "Rồng đỏ mặt đen")):
        E(f"{folder}{name}.png", 320, 64, "banner", caption=caption)
E("SAM/arrow_chat.png", 20, 12, "tip")
E("SAM/sam_bao.png", 60, 22, "word", caption="Báo Sâm", colour="#ffb02e")

# Xì tố
E("XITO/Sit.png", 100, 48, "button", kind="green", caption="Ngồi")
E("XITO/XITO_chip.png", 30, 30, "coin")
E("XITO/XITO_thang.png", 140, 90, "banner", caption="Thắng")  # drawn H/6 tall: at this shape it stays about the seat's width
E("XITO/chuyenchip.png", 500, 300, "panel", title="Mua chip")
E("XITO/frame_chat.png", 200, 60, "bubble")
E("XITO/moneyBackground.png", 300, 50, "field")
E("XITO/moneyTotal.png", 200, 44, "frame", ring="#c8902a")
E("XITO/scroll.png", 300, 24, "slider", kind="track")
E("XITO/scrollChip.png", 300, 24, "slider", kind="track")
E("XITO/scroller.png", 36, 36, "slider", kind="ball")
E("XITO/x.png", 60, 60, "stamp", caption="Úp")  # a folded seat: a stamp, not a close button

# --- chess
E("background.jpg", W, H, "background", surface="wood")
E("banco.jpg", 536, 630, "board")
E("btn_batdau.png", 150, 56, "button", kind="primary", caption="Bắt đầu")
E("btn_sansang.png", 150, 56, "button", kind="primary", caption="Sẵn sàng")
E("destroy_ready.png", 150, 56, "button", kind="neutral", caption="Hủy sẵn sàng")
for side, index in (("light", 0), ("dark", 1)):
    for piece, chars in (("general", ("帥", "將")), ("advisor", ("仕", "士")), ("elephant", ("相", "象")),
                         ("horse", ("傌", "馬")), ("chariot", ("俥", "車")), ("cannon", ("炮", "砲")), ("solider", ("兵", "卒"))):
        E(f"{side}_{piece}.png", 80, 80, "piece", char=chars[index], side=side)
E("co/piece_up.png", 80, 80, "piece")
E("movie_select.png", 40, 40, "select")
E("suggest.png", 40, 40, "dot", colour="#3ecf6e")
E("suggest_eat.png", 40, 40, "dot", colour="#e5484d", ring=True)
E("co/chieutuong.png", 260, 80, "banner", caption="Chiếu tướng", colour="#e5484d")
PARCHMENT = "#f3e2bd"  # the body of the chess dialogs that write black
E("co/coup_bg_view_invite.png", 600, 420, "panel", title="", fill=PARCHMENT)  # the rows are written black
E("co/coup_bg_xinthua.png", 400, 250, "panel", title="", fill=PARCHMENT)  # the question is written black
E("co/coup_box_huongdan.png", 370, 281, "panel", title="")
E("co/coup_box_taoban.png", 600, 288, "panel", title="", fill=PARCHMENT)  # drawn at this size on 960 x 640: the rows are placed from its unscaled height
E("co/coup_dialog_result.png", 500, 340, "panel", title="", band=64)  # the result's title is written 50 points down
E("co/coup_dialog_undo.png", 400, 250, "panel", title="", fill=PARCHMENT)  # the question is written black
E("co/coup_guide_ct.png", 600, 360, "guide", title="Luật cờ tướng", lines=[
    "Tướng: đi một ô ngang hoặc dọc, không ra khỏi cung.",
    "Sĩ: đi chéo một ô trong cung.",
    "Tượng: đi chéo hai ô, không qua sông, bị cản khi có quân ở giữa.",
    "Mã: đi một ô thẳng rồi một ô chéo, bị cản khi có quân kề bên.",
    "Xe: đi thẳng bao nhiêu ô cũng được.",
    "Pháo: đi như xe, ăn quân khi nhảy qua đúng một quân.",
    "Tốt: đi thẳng một ô; qua sông được đi ngang."])
E("co/coup_guide_cu.png", 600, 360, "guide", title="Luật cờ úp", lines=[
    "Mọi quân trừ tướng được úp và xếp ngẫu nhiên.",
    "Quân úp đi như quân đứng ở chỗ của nó lúc đầu ván.",
    "Đi xong, quân úp được lật lên.",
    "Quân đã lật đi đúng như quân của nó.",
    "Sĩ và tượng đã lật được đi khắp bàn cờ.",
    "Chiếu bí tướng đối phương để thắng."])
pressed("co/coup_btn_dong.png", 130, 50, "button", kind="neutral", caption="Đóng")
pressed("co/coup_btn_dongy.png", 130, 50, "button", kind="primary", caption="Đồng ý")
pressed("co/coup_btn_huy.png", 130, 50, "button", kind="neutral", caption="Hủy")
E("co/coup_chon.png", 36, 36, "tick", checked=True)
E("co/coup_khongchon.png", 36, 36, "tick", checked=False)
E("co/coup_light.png", 240, 10, "glow")  # under the column titles of the result, inside its frame
E("coup_box_avatar.png", 110, 130, "frame")
E("coup_btn_batloa.png", 60, 60, "icon", glyph="speaker")
E("coup_btn_tatloa.png", 60, 60, "icon", glyph="mute")
pressed("coup_btn_caidat.png", 60, 60, "icon", glyph="gear")
pressed("coup_btn_chat.png", 60, 60, "icon", glyph="chat")
pressed("coup_btn_moichoi.png", 60, 60, "icon", glyph="invite")
pressed("coup_btn_thoat.png", 134, 48, "pill", glyph="back")  # stretched to 14 % x 7.5 % of the view
# drawn 6 % of the view wide: too small for a caption, so a glyph
pressed("coup_btn_xindilai.png", 60, 60, "icon", glyph="undo", fill="#1f5fc4")
pressed("coup_btn_xinthua.png", 60, 60, "icon", glyph="flag", fill="#a8181d")
E("coup_guide.png", 60, 60, "icon", glyph="guide")
E("coup_guide_press.png", 60, 60, "icon", glyph="guide", fill="#4a070a")
E("coup_dongho.png", 140, 54, "clock")  # stretched over the clock: two times side by side
E("coup_icon_kick.png", 36, 36, "icon", glyph="kick")
E("coup_owner.png", 32, 32, "icon", glyph="home")
for stars in range(4):
    E(f"coup_pc_{stars}sao.png", 90, 30, "stars", stars=stars)
E("coup_san_sang.png", 110, 34, "plate", kind="dark", caption="Sẵn sàng", colour="#3ecf6e")  # a badge over the avatar
E("coup_xu.png", 28, 28, "coin")
