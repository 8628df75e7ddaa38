include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# The mask converter: decimal, binary and prefix rows as the window shows them.
cli_expect(0 "255.255.255.0\n11111111.11111111.11111111.00000000\n24\n" "" mask 255 255 255 0)
cli_expect(0 "255.255.0.0\n11111111.11111111.00000000.00000000\n16\n" "" mask 255 255 "" "")
cli_expect(0 "0.0.0.0\n.00000000.00000000.00000000\n非标准子网掩码\n" "" mask 0 0 0 0)
cli_expect(0 "192.168.1.1\n11000000.10101000.1.1\n非标准子网掩码\n" "" mask 192 168 1 1)
cli_expect(0 "255.0.0.0\n11111111...\n8\n" "" mask --binary 11111111 "" "" "")
cli_expect(0 "255.255.255.192\n11111111.11111111.11111111.11000000\n26\n" ""
           mask --binary 11111111 11111111 11111111 11000000)
cli_expect(0 "254.0.0.0\n11111110.00000000.00000000.00000000\n7\n" "" mask --prefix 7)
cli_expect(0 "255.255.255.254\n11111111.11111111.11111111.11111110\n31\n" "" mask --prefix 31)
cli_expect(0 "0.0.0.0\n00000000.00000000.00000000.00000000\n0\n" "" mask --prefix 0)
cli_expect(0 "255.255.255.255\n11111111.11111111.11111111.11111111\n032\n" "" mask --prefix 032)
cli_expect(1 "" "quorvel-cli: 请输入掩码位数！\n" mask --prefix "")

# The number converter and its two length limits.
cli_expect(0 "1010\n" "" number 10)
cli_expect(0 "111011100110101100100111111111\n" "" number 999999999)
cli_expect(0 "\n" "" number 000)
cli_expect(0 "10\n" "" number --binary 1010)
cli_expect(0 "1073741823\n" "" number --binary 111111111111111111111111111111)
cli_expect(1 "" "quorvel-cli: 十进制最大支持到999999999，请重新输入!\n" number 0000000001)
cli_expect(1 "" "quorvel-cli: 二进制最大支持到111011100110101100100111111111，请重新输入!\n"
           number --binary 1111111111111111111111111111111)
